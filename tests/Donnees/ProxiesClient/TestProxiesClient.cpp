// The proxies of a client base's remote services: fetched through the
// party's own services (the remote base service names the peer's list of
// the base), filtered by the kind of client, carrying the rights of the
// kind of base; and the client's user-base instantiator, which gives each
// base it makes a list of its own.

#include "Donnees/Instanciateurs/InstanciateurBaseUTI.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Invocation/OrdreInvocationService.h"
#include "Donnees/ProxiesClient/InstanciateurBaseUTIClient.h"
#include "Donnees/ProxiesClient/ProxiesBaseCliente.h"
#include "Objets/Noyau/DictionnaireExtensions.h"

#include "Donnees/Invocation/InvocationEssai.h"

#include <gtest/gtest.h>

using namespace essai_invocation_reseau;

namespace {

class TServiceBaseDistanteEssai : public TObjetInterfacable, public virtual IServiceBaseDistante {
    ORVO_CLASSE(TServiceBaseDistanteEssai, TObjetInterfacable)

public:
    explicit TServiceBaseDistanteEssai(const TGUID& identifiant) : TObjetInterfacable(true), FIdentifiant(identifiant) {}
    TGUID GetIdentifiantReseau() override { return FIdentifiant; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IServiceBaseDistante>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    TGUID FIdentifiant;
};

Possede<TOrdreInvocationService> Ordre(const essai_ordres::TEnvoi& envoi) {
    auto lecture = NouveauFormatter(envoi.Requete);
    Possede<TObject> lu = lecture->ReadObject(TFSModeRequete::Instance());
    return Possede<TOrdreInvocationService>(dynamic_cast<TOrdreInvocationService*>(lu.release()));
}

class ProxiesClient : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DeclarerEssaiInvocation(); }

    // The server's own services for the client: proxy management and the
    // remote base service, which names the base's list. The base's list
    // also offers a service to kind 4 only.
    void SetUp() override {
        Possede<TListeProxiesServicesInvocables> propres(new TListeProxiesServicesInvocables);
        OffrirGestionProxies(*propres);
        OffrirService(*propres, IServiceBaseDistante::IID, CreerRef<TServiceBaseDistanteEssai>(kIdentifiantListe));
        L.Serveur->DonnerProxiesPropres(std::move(propres));
        OffrirService(L.Liste, IServiceBaseDistante::IID, CreerRef<TServiceBaseDistanteEssai>(TGUID()), 4);
    }

    TLiaisonEssai L;
};

TEST_F(ProxiesClient, TheBasesListHoldsThePeersProxiesForItsKindOfClientAndCallsCarryItsRights) {
    TProxiesServicesDistantsClientUTI proxies(L.Client);
    EXPECT_TRUE(proxies.ProxyRecense(IEssaiInvocation::IID));
    EXPECT_TRUE(proxies.ProxyRecense(IServiceGestionProxies::IID));
    EXPECT_FALSE(proxies.ProxyRecense(IServiceBaseDistante::IID));  // kind 4 only

    // The party's own services fetched, the base's list named, its proxies fetched for kind 16.
    ASSERT_EQ(L.Lien->Envois.size(), 3);
    const Possede<TOrdreInvocationService> propres = Ordre(L.Lien->Envois[0]);
    EXPECT_TRUE(propres->IdentifiantReseau().EstNul());
    EXPECT_EQ(propres->ParametresAppel(), Entier32(0x7fffffff));
    EXPECT_EQ(L.Lien->Envois[0].AutorisationsSpeciales, 16);  // the party's kind of client
    EXPECT_EQ(Ordre(L.Lien->Envois[1])->Service(), IServiceBaseDistante::IID);
    const Possede<TOrdreInvocationService> recuperation = Ordre(L.Lien->Envois[2]);
    EXPECT_EQ(recuperation->IdentifiantReseau(), kIdentifiantListe);
    EXPECT_EQ(recuperation->ParametresAppel(), Entier32(16));

    Caster<IEssaiInvocation>(proxies.GetInterfaceService(IEssaiInvocation::IID))->Noter(QStringLiteral("a"));
    EXPECT_EQ(L.Service->Notes, QStringList{QStringLiteral("a")});
    EXPECT_EQ(L.Lien->Envois.last().AutorisationsSpeciales, 2);
    EXPECT_EQ(Ordre(L.Lien->Envois.last())->IdentifiantReseau(), kIdentifiantListe);
}

TEST_F(ProxiesClient, RightsFollowTheKindOfBase) {
    const std::pair<qint32, qint32> cas[] = {{1, 1}, {2, 2}, {3, 0}};
    for (const auto& [typeDeBase, droits] : cas) {
        TProxiesBaseCliente proxies(L.Client, typeDeBase, 16);
        Caster<IEssaiInvocation>(proxies.GetInterfaceService(IEssaiInvocation::IID))->Noter(QStringLiteral("a"));
        EXPECT_EQ(L.Lien->Envois.last().AutorisationsSpeciales, droits) << typeDeBase;
    }
}

TEST_F(ProxiesClient, WithoutAReachablePeerTheListStaysEmptyAndALinkLostRaises) {
    TProxiesServicesDistantsClientUTI sansInterlocuteur(nullptr);
    EXPECT_TRUE(sansInterlocuteur.TableauProxies(~0).isEmpty());

    L.Lien->Tcp = false;  // no component up: no services of its own
    TProxiesServicesDistantsClientUTI sansLien(L.Client);
    EXPECT_TRUE(sansLien.TableauProxies(~0).isEmpty());
    EXPECT_TRUE(L.Lien->Envois.isEmpty());

    // Its own services known, the link lost before the base's are fetched.
    L.Lien->Tcp = true;
    ASSERT_TRUE(L.Client->GetProxiesPropres());
    L.Lien->Tcp = false;
    EXPECT_THROW(TProxiesServicesDistantsClientUTI{L.Client}, Exception);
}

TEST_F(ProxiesClient, AServerPartyFetchesItsOwnServicesOnFirstUseAndAgainAfterItsLinkWentDown) {
    TListeProxiesServicesInvocables* propres = L.Client->GetProxiesPropres();
    ASSERT_TRUE(propres);
    EXPECT_TRUE(propres->ProxyRecense(IServiceBaseDistante::IID));
    EXPECT_EQ(L.Client->GetProxiesPropres(), propres);
    EXPECT_EQ(L.Lien->Envois.size(), 1);

    L.Evenements.Event<TEvenementCommunicationClient>().Invoquer(L.Lien.get(), ECC_DeconnexionTCP, 0, 0);
    ASSERT_TRUE(L.Client->GetProxiesPropres());
    EXPECT_EQ(L.Lien->Envois.size(), 2);

    // A fetch that fails leaves it without; the next use tries again.
    L.Evenements.Event<TEvenementCommunicationClient>().Invoquer(L.Lien.get(), ECC_DeconnexionTCP, 0, 0);
    L.Serveur->DonnerProxiesPropres(nullptr);
    EXPECT_FALSE(L.Client->GetProxiesPropres());
    EXPECT_FALSE(L.Client->GetProxiesPropres());
    EXPECT_EQ(L.Lien->Envois.size(), 4);
}

TEST_F(ProxiesClient, TheClientsInstantiatorGivesEachBaseItsOwnList) {
    const Ref<TGestionnaireInterlocuteurs> gestionnaire = CreerRef<TGestionnaireInterlocuteurs>();
    const Ref<TInstanciateurBaseUTIClient> instanciateur = CreerRef<TInstanciateurBaseUTIClient>(2);
    struct Bases {
        Possede<TBaseXi> Xi;
        Possede<TNetBase> Net;
    };
    {
        // No party of kind 8: a list built for none, empty.
        Bases sans;
        instanciateur->CreerBases(false, sans.Xi, sans.Net);
        ASSERT_TRUE(sans.Net->ProxiesClients());
        EXPECT_TRUE(sans.Net->ProxiesClients()->TableauProxies(~0).isEmpty());
    }
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireInterlocuteurs::IID, gestionnaire.get());
    gestionnaire->Ajouter({8}, L.Client);
    Bases a;
    instanciateur->CreerBases(false, a.Xi, a.Net);
    const qsizetype envoisPremiere = L.Lien->Envois.size();
    Bases b;
    instanciateur->CreerBases(false, b.Xi, b.Net);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    gestionnaire->Vider();

    ASSERT_TRUE(a.Net->ProxiesClients() && b.Net->ProxiesClients());
    // What a request asks of its database, the network base answers.
    const Ref<IBaseDeDonnees> base = Supports<IBaseDeDonnees>(a.Net.get());
    ASSERT_TRUE(base);
    EXPECT_FALSE(base->EnSimulation());
    EXPECT_NE(a.Net->ProxiesClients(), b.Net->ProxiesClients());
    EXPECT_TRUE(a.Net->ProxiesClients()->ProxyRecense(IEssaiInvocation::IID));
    EXPECT_TRUE(b.Net->ProxiesClients()->ProxyRecense(IEssaiInvocation::IID));
    // The second base fetched its proxies again (the party's own services once).
    EXPECT_EQ(L.Lien->Envois.size(), envoisPremiere + 2);
}

}  // namespace
