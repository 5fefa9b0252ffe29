#include "Donnees/Interlocuteurs/CommandesChargementBase.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"

#include "Donnees/Interlocuteurs/FauxCommuniquant.h"
#include "Donnees/Ordres/OrdresEssai.h"
#include "ServiceEnPlace.h"

#include <gtest/gtest.h>

using namespace essai_ordres;

namespace {

// The manager finds a party under every key it was added with. Keys 2 and 4 both lead to a, and an
// unknown key gives null.
TEST(GestionnaireInterlocuteurs, TrouveChaqueInterlocuteurSousChacuneDeSesClesEtRefuseUneCleDeuxFois) {
    const Ref<TGestionnaireInterlocuteurs> gestionnaire = CreerRef<TGestionnaireInterlocuteurs>();
    const Ref<IInterlocuteur> a = CreerRef<TInterlocuteur>(2, nullptr);
    const Ref<IInterlocuteur> b = CreerRef<TInterlocuteur>(8, nullptr);
    gestionnaire->Ajouter({2, 4}, a);
    EXPECT_EQ(gestionnaire->Chercher(2), a);
    EXPECT_EQ(gestionnaire->Chercher(4), a);
    EXPECT_FALSE(gestionnaire->Chercher(16));
    // The keys before the duplicate stay added.
    EXPECT_THROW(gestionnaire->Ajouter({8, 4, 16}, b), EListError);
    // Adding {8, 4, 16} stops with EListError at the duplicate 4. Key 8, added before it, maps to
    // b, key 4 still maps to a, and 16 is never added.
    EXPECT_EQ(gestionnaire->Chercher(8), b);
    EXPECT_EQ(gestionnaire->Chercher(4), a);
    EXPECT_FALSE(gestionnaire->Chercher(16));
    gestionnaire->Vider();
    EXPECT_FALSE(gestionnaire->Chercher(2));
}

// Sets up a server party over two fake components, Premier then Second, which follows the client
// communication events raised on the shared manager.
class InterlocuteurServeur : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DeclarerOrdresEssai(); }

    // Raises the client communication event on the shared manager with the given component as
    // sender, as a real component would.
    void Signaler(const Ref<TFauxCommuniquant>& client, TypeEvenementCommunicationClient evenement, qint32 identLocal,
                  qint32 identConnexion) {
        Evenements.Event<TEvenementCommunicationClient>().Invoquer(client.get(), evenement, identLocal,
                                                                    identConnexion);
    }

    TMulticastEventsManager Evenements;
    const Ref<TFauxCommuniquant> Premier = CreerRef<TFauxCommuniquant>();
    const Ref<TFauxCommuniquant> Second = CreerRef<TFauxCommuniquant>();
    const Ref<TFauxCommuniquant> Etranger = CreerRef<TFauxCommuniquant>();
    // Subscribes the server party to Evenements. Its components are tried in the listed order,
    // Premier first, when choosing the sender.
    const Ref<IInterlocuteurServeur> Serveur = CreerInterlocuteurServeur(8, &Evenements, 3, {Premier, Second});
};

TEST_F(InterlocuteurServeur, PasseParLePremierComposantDontLeTcpEstEtabliEtAttendSesOrdres) {
    // The server party's default behaviour is synchronous, where a client party's is asynchronous.
    EXPECT_EQ(Serveur->GetComportement(), TComportementSynchrone::Instance());
    EXPECT_EQ(Serveur->GetCommuniquantReseau(), Premier);
    Premier->Tcp = false;
    // The sender is the first listed component whose TCP link is up. With none up, it is null.
    EXPECT_EQ(Serveur->GetCommuniquantReseau(), Second);
    Second->Tcp = false;
    EXPECT_FALSE(Serveur->GetCommuniquantReseau());

    Second->Tcp = true;
    // A ready event from Second with local ident 12 sets the party's connection ident. The order's
    // destination then carries 12 with kind GE_Unique.
    Signaler(Second, ECC_CommunicationPrete, 12, 0);
    Possede<TOrdreEssai> ordre = OrdreEssai(5, Serveur);
    // No behaviour is given, so the order uses the party's synchronous one and the fake sends
    // synchronously.
    ordre->Executer(nullptr, 0);
    ASSERT_EQ(Second->Envois.size(), 1);
    EXPECT_TRUE(Second->Envois[0].Synchrone);
    const TypeInfosEchange destination = Second->Envois[0].Destination;
    EXPECT_EQ(qint32(destination.IdentConnexion), 12);
    EXPECT_EQ(TypeGenreEchange(destination.Genre), GE_Unique);
}

TEST_F(InterlocuteurServeur, SonIdentSuitLaConnexionDeSonPropreComposant) {
    struct TCas {
        const char* Nom;
        bool Etranger;
        TypeEvenementCommunicationClient Evenement;
        qint32 IdentLocal, IdentConnexion, Attendu;
    };
    // Only a ready event from the party's own component with connection ident 0 takes the local
    // ident as the party's ident. A child connection, another component's event or another kind of
    // event leaves 7. A TCP disconnection takes it to 0.
    const TCas cas[] = {
        {"own connection ready", false, ECC_CommunicationPrete, 12, 0, 12},
        {"a child connection's ident", false, ECC_CommunicationPrete, 13, 40, 7},
        {"another component's event", true, ECC_CommunicationPrete, 13, 0, 7},
        {"present servers changed", false, ECC_ChangementServeursPresents, 13, 0, 7},
        {"link down", false, ECC_DeconnexionTCP, 0, 0, 0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Each case starts again from ident 7, so one case cannot affect the next.
        Serveur->SetIdentConnexion(7);
        Signaler(c.Etranger ? Etranger : Premier, c.Evenement, c.IdentLocal, c.IdentConnexion);
        EXPECT_EQ(Serveur->GetIdentConnexion(), c.Attendu);
    }
    // Down and up again: the new ident.
    Signaler(Premier, ECC_DeconnexionTCP, 0, 0);
    Signaler(Premier, ECC_CommunicationPrete, 21, 0);
    EXPECT_EQ(Serveur->GetIdentConnexion(), 21);
}

TEST_F(InterlocuteurServeur, CesseDeSuivreLesEvenementsUneFoisLibere) {
    Ref<IInterlocuteurServeur> autre = CreerInterlocuteurServeur(2, &Evenements, 3, {Premier});
    const int abonnes = Evenements.Event<TEvenementCommunicationClient>().Count();
    autre = nullptr;
    // Releasing the last reference to a server party removes exactly its own subscription from the
    // event.
    EXPECT_EQ(Evenements.Event<TEvenementCommunicationClient>().Count(), abonnes - 1);
    // An event raised after the release must not reach the freed party.
    Signaler(Premier, ECC_CommunicationPrete, 3, 0);
}

// ---- Base-loading commands

class ServeurEssai : public TObjetInterfacable, public virtual IServeurChargementBase {
    ORVO_CLASSE(ServeurEssai, TObjetInterfacable)
public:
    ServeurEssai() : TObjetInterfacable(true) {}
    // Records each call as "ident/kind/text", so that a test can compare the calls as plain
    // strings.
    void SignalerChargementBase(qint32 ident, TypeGenreBaseDemandee genre, const QString& texte) override {
        Appels.append(QStringLiteral("%1/%2/%3").arg(ident).arg(int(genre)).arg(texte));
    }
    QStringList Appels;

protected:
    // Exposes IServeurChargementBase so that the registered-service lookup can hand this object to
    // the commands.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IServeurChargementBase>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

class CommandesChargementBase : public ::testing::Test {
protected:
    // The command as the receiving side reads it from its request.
    static Possede<TObject> Recevoir(TOrdreReseau& commande) {
        // Writes the command in request mode and reads a fresh object back from those bytes. The
        // tests therefore run what the receiver builds, not the sender's instance.
        auto ecriture = NouveauFormatter();
        ecriture->WriteInterface(&commande, TFSModeRequete::Instance());
        auto lecture = NouveauFormatter(Contenu(*ecriture));
        return lecture->ReadObject(TFSModeRequete::Instance());
    }

    const Ref<ServeurEssai> Serveur = CreerRef<ServeurEssai>();
    // Registers Serveur under kGuidServeur for the life of the fixture. Retirer removes it
    // earlier, as the last test does.
    TServiceEnPlace ServeurEnPlace{IServeurChargementBase::kGuidServeur, Serveur.get()};
};

TEST_F(CommandesChargementBase, UneModificationArriveAuServeurAvecSonGenreDeConnexionEtSonTexte) {
    Possede<TCommandeModificationChargementBase> avecTexte(
        Creer<TCommandeModificationChargementBase>(nullptr, 31, GBD_BaseArchive, QStringLiteral("Archive 2025")));
    Possede<TCommandeModificationChargementBase> sansTexte(
        Creer<TCommandeModificationChargementBase>(nullptr, 32, GBD_BasePubliee));
    for (TCommandeModificationChargementBase* commande : {avecTexte.get(), sansTexte.get()}) {
        Possede<TObject> lu = Recevoir(*commande);
        dynamic_cast<TOrdreReseau&>(*lu).ExecuterLocalement();
    }
    // The kind arrives as its number, 3 for GBD_BaseArchive and 1 for GBD_BasePubliee. A command
    // made without text reports an empty text.
    EXPECT_EQ(Serveur->Appels, QStringList({"31/3/Archive 2025", "32/1/"}));
}

TEST_F(CommandesChargementBase, UnGenreDeBaseHorsDeSesValeursEstRefuse) {
    auto ecriture = NouveauFormatter();
    Possede<TCommandeModificationChargementBase> commande(Creer<TCommandeModificationChargementBase>(nullptr, 31, GBD_Nul));
    ecriture->WriteInterface(commande.get(), TFSModeRequete::Instance());
    QByteArray octets = Contenu(*ecriture);
    octets[octets.size() - 4] = 5;  // the kind, last Int32 of the request
    auto lecture = NouveauFormatter(octets);
    // The out-of-range kind is refused while the request is read, before anything could run.
    EXPECT_ANY_THROW(lecture->ReadObject(TFSModeRequete::Instance()));
}

TEST_F(CommandesChargementBase, UnDechargementConcerneLaConnexionDOuIlVient) {
    Possede<TCommandeSignalerDechargementBase> commande(Creer<TCommandeSignalerDechargementBase>(Ref<IInterlocuteur>{}));
    Possede<TObject> lu = Recevoir(*commande);
    auto& recue = dynamic_cast<TOrdreReseau&>(*lu);
    // A command made without a party reports the connection it came from, here 44, set by the
    // receiving side.
    recue.SetIdentConnexionSource(44);
    recue.ExecuterLocalement();
    // The unloading reaches the server with kind 0 and no text.
    EXPECT_EQ(Serveur->Appels, QStringList({"44/0/"}));
}

TEST_F(CommandesChargementBase, SansServeurEnregistreEllesNeFontRien) {
    ServeurEnPlace.Retirer();
    Possede<TCommandeModificationChargementBase> commande(
        Creer<TCommandeModificationChargementBase>(nullptr, 31, GBD_BaseArchive));
    // With no base-loading service registered, both commands run without raising and reach no one.
    EXPECT_NO_THROW(commande->ExecuterLocalement());
    Possede<TCommandeSignalerDechargementBase> dechargement(
        Creer<TCommandeSignalerDechargementBase>(Ref<IInterlocuteur>{}));
    EXPECT_NO_THROW(dechargement->ExecuterLocalement());
    EXPECT_TRUE(Serveur->Appels.isEmpty());
}

}  // namespace
