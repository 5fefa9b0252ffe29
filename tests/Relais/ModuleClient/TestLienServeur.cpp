// The small pieces of the link to the data server: the base name and its
// change event, the process's client components, the back-off of refused
// logins.

#include "EssaiModuleClient.h"

#include "Relais/ModuleClient/ClientBaseUtilisateur.h"
#include "Relais/ModuleClient/InfosServeurDonnee.h"

namespace {

// Records the base name seen at each change event, so the test sees both how many events fired and
// with what value.
struct TEcouteInfos {
    QStringList Changements;
    void Noter(IInfosServeurDonnee* infos, TypeEventInfosServeurDonnee) { Changements << infos->GetNomBase(); }
};

TEST(InfosServeurDonnee, LeNomDeBaseSeulDeclencheLEvenement) {
    TMulticastEventsManager evenements;
    TEcouteInfos ecoute;
    evenements.Event<TInfosServeurDonneeChangeEvent>().Add(
        TInfosServeurDonneeChangeEvent(&ecoute, &TEcouteInfos::Noter));
    const Ref<TImplInfosServeurDonnee> infos = CreerRef<TImplInfosServeurDonnee>();
    // The name is set before any manager is given, so no event can fire.
    infos->SetNomBase(QStringLiteral("sans gestionnaire"));
    infos->SetGestionnaireEvenements(&evenements);
    infos->SetNomBase(QStringLiteral("A"));
    infos->SetNomBase(QStringLiteral("A"));  // unchanged: told all the same
    // A server name change is not reported: the list stays at the two base names.
    infos->SetNomServeur(QStringLiteral("ID"));
    EXPECT_EQ(ecoute.Changements, (QStringList{QStringLiteral("A"), QStringLiteral("A")}));
    EXPECT_EQ(infos->GetNomServeur(), QStringLiteral("ID"));
}

TEST(RefusLogin, AttentesDoubleesJusquAuPlafond) {
    TRefusLogin refus;
    // Each refusal doubles the wait from 5000 ms until the cap of 300000 ms, then the wait stays
    // there; 160000 doubled would be 320000, so it is capped.
    const qint64 attendues[] = {5000, 10000, 20000, 40000, 80000, 160000, 300000, 300000, 300000};
    for (const qint64 attendue : attendues) {
        SCOPED_TRACE(attendue);
        refus.Noter();
        EXPECT_FALSE(refus.Abandon());
        EXPECT_EQ(refus.Attente(), attendue);
    }
    // The tenth refusal is the first that calls for abandoning.
    refus.Noter();
    EXPECT_TRUE(refus.Abandon());
    refus.Reinitialiser();
    EXPECT_FALSE(refus.Abandon());
    // After a reset the count starts over, and Noter returns the new count.
    EXPECT_EQ(refus.Noter(), 1);
}

using ClientsBaseUtilisateur = EssaiModuleClient;

TEST_F(ClientsBaseUtilisateur, LePremierDontLeLienEstEtabli) {
    // A second client component, registered beside the module's own.
    Possede<THvClient> secondaire{Creer<THvClient>(Services)};
    ClientBaseUtilisateur::SetClientSecondaire(secondaire.get());
    // The module's component is the primary one.
    EXPECT_EQ(ClientBaseUtilisateur::ClientPrimaire(), &Client());
    // Neither link is up yet, so no client is given.
    EXPECT_EQ(ClientBaseUtilisateur::GetClient(), nullptr);
    secondaire->ConnecterA(QStringLiteral("10.0.0.2"), QStringLiteral("49500"));
    Sockets.DernierSocket()->ReussirConnexion();
    Executer();
    EXPECT_EQ(ClientBaseUtilisateur::GetClient(), secondaire.get());
    Connecter();
    // Once the primary's link is also up, the primary is given in place of the secondary.
    EXPECT_EQ(ClientBaseUtilisateur::GetClient(), &Client());

    // The secondary is unregistered before it is deactivated and destroyed at the end of scope.
    ClientBaseUtilisateur::SetClientSecondaire(nullptr);
    secondaire->Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
    Executer();
    // Gone with the module.
    Module.reset();
    // The primary registration goes with the module, leaving none behind.
    EXPECT_EQ(ClientBaseUtilisateur::ClientPrimaire(), nullptr);
}

}  // namespace
