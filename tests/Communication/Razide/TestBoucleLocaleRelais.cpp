// The relay's halves over real sockets on the loopback network: a server
// component standing alone as the data server, a client component as the
// outside client, every wait bounded. All three live in this process, each
// with its own user base and parties, put in the registry while it works.

#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/ClientServeur/Client.h"
#include "Communication/Razide/ClientRazide.h"
#include "Communication/Razide/ServeurRazide.h"
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"
#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"
#include "Donnees/Ordres/OrdresEssai.h"
#include "Donnees/OrdresUtilisateurs/OrdresModificationBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Services/SansEcran.h"

#include "Communication/ClientServeur/BoucleLocale.h"
#include "FixtureBaseUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace essai_ordres;

namespace {

// The relay's client half, with the relay's registry while it executes an order.
class TClientRazideBoucle : public THvClientRazide {
    ORVO_CLASSE(TClientRazideBoucle, THvClientRazide)
public:
    using THvClientRazide::THvClientRazide;
    // Builds the registry object that RecevoirOrdre holds while an order executes. SetUp sets it
    // to a registry over BaseRelais and GestionnaireRelais, and it must be set before any order
    // reaches this half, since calling an empty std::function throws.
    std::function<std::unique_ptr<TRegistreComposant>()> Registre;

protected:
    // The relay's base and parties are registered only while the base class handles this order, so
    // the outside client's registry, held by the shared fixture, is the one seen the rest of the
    // time.
    void RecevoirOrdre(TypeTransport transport, const sockaddr_in& source,
                       const TypeCorpsEnvoyerOrdreReseau& requete) override {
        // Kept in a named variable so the registry lives until the base call returns. An unnamed
        // temporary would unregister before the order runs.
        const auto registre = Registre();
        THvClientRazide::RecevoirOrdre(transport, source, requete);
    }
};

// Four components share the process: Donnees is the data server, Relais and RelaisClient are the
// relay's paired halves, and Client is the outside client. Logins and LoginsRelais record each
// login answer as "user/status/result".
struct BoucleLocaleRelais : EssaiBoucleComposants {
    // The relay's side, in the registry only while it works.
    Ref<TServiceBaseUtilisateursEssai> BaseRelais = CreerRef<TServiceBaseUtilisateursEssai>();
    Ref<TGestionnaireInterlocuteurs> GestionnaireRelais = CreerRef<TGestionnaireInterlocuteurs>();
    // These are reset in TearDown before the registry's base and parties are released.
    Possede<TServeurBoucle> Donnees;
    Possede<THvServeurRazide> Relais;
    Possede<TClientRazideBoucle> RelaisClient;
    Possede<THvClient> Client;
    Ref<IInterlocuteurServeur> PartieRelais, PartieClient;
    QList<QString> Logins, LoginsRelais;

    void SetUp() override {
        EssaiBoucleComposants::SetUp();
        // UDP is disabled, so every exchange goes over TCP. The assertion stops the test if the
        // listening socket did not open.
        Donnees = CreerServeur();
        Donnees->SetUdpAutorise(false);
        Limiter(Donnees->BlackListage());
        Donnees->Activer();
        ASSERT_TRUE(Donnees->TcpActif());

        Relais.reset(Creer<THvServeurRazide>(Services));
        RelaisClient.reset(Creer<TClientRazideBoucle>(Services));
        // Pairs the relay's halves, so that what the client half receives from the data server is
        // passed down through the server half.
        Apparier(*Relais, *RelaisClient);
        RelaisClient->Registre = [this] { return std::make_unique<TRegistreComposant>(*BaseRelais, *GestionnaireRelais); };
        RelaisClient->SetNomApplication(QStringLiteral("ZEB"));
        RelaisClient->SetGenreApplication(GP_Razide);
        // Any server version is accepted, and replies are awaited up to kAttenteMax, so a slow
        // loopback cannot fail the login.
        RelaisClient->IdentProfilServeur = 1;
        RelaisClient->DelaiAttenteReponse = kAttenteMax;
        RelaisClient->OnVerifierVersionServeur = [](const TypeVersion&) { return true; };
        RelaisClient->SurReponseLogin = [this](qint32, quint8, quint32 utilisateur, quint32,
                                               TypeStatutConnection statut, TypeResultatReponseLogin resultat) {
            LoginsRelais << QStringLiteral("%1/%2/%3").arg(utilisateur).arg(int(statut)).arg(int(resultat));
        };
        // Party 8 talks through the relay's client half. Its connection ident is only known once
        // the link is up, so DemarrerRelais sets it.
        PartieRelais = CreerInterlocuteurServeur(8, nullptr, 3, {Ref<ICommuniquantReseau>(RelaisClient.get())});
        GestionnaireRelais->Ajouter({8}, PartieRelais);
        Relais->SetNomApplication(QStringLiteral("ZEB"));
        Relais->SetUdpAutorise(false);
        // Port "0" leaves the choice of a free port to the system. The test reads the real port
        // back through PortEcoute before connecting the client.
        Relais->Tcp()->AdresseLocale = QStringLiteral("127.0.0.1");
        Relais->SetPortTcpServeur(QStringLiteral("0"));
        Limiter(Relais->BlackListage());

        Client.reset(Creer<THvClient>(Services));
        Client->SetNomApplication(QStringLiteral("ZEB"));
        Client->DelaiAttenteReponse = kAttenteMax;
        Client->OnVerifierVersionServeur = [](const TypeVersion&) { return true; };
        Client->SurReponseLogin = [this](qint32, quint8, quint32 utilisateur, quint32, TypeStatutConnection statut,
                                         TypeResultatReponseLogin resultat) {
            Logins << QStringLiteral("%1/%2/%3").arg(utilisateur).arg(int(statut)).arg(int(resultat));
        };
        // The client's party shares ident 8 with the relay's, but lives in the shared fixture's
        // GestionnaireClient, so each side resolves 8 in its own registry.
        PartieClient = CreerInterlocuteurServeur(8, nullptr, 3, {Ref<ICommuniquantReseau>(Client.get())});
        GestionnaireClient->Ajouter({8}, PartieClient);
    }
    // Closes the outside client first, then the relay's client half, the relay, and last the data
    // server. The relay's parties are emptied and the party references dropped before the shared
    // fixture releases its own base.
    void TearDown() override {
        Client.reset();
        RelaisClient.reset();
        Relais.reset();
        Donnees.reset();
        GestionnaireRelais->Vider();
        PartieClient = PartieRelais = nullptr;
        EssaiBoucleComposants::TearDown();
    }
    // Far above what one test's connections score.
    static void Limiter(TClassBlackListageClientServeur& blackListage) {
        // Both the address slot and the machine slot are raised, since the test's connections all
        // come from the loopback address of one machine.
        blackListage.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, 100000);
        blackListage.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotMachine, 100000);
    }
    // Returns the user's name in the given base, or an empty string when the ident has no row,
    // which NumeroDepuisIdent reports as 0.
    static QString NomUtilisateur(TServiceBaseUtilisateursEssai& base, quint32 ident) {
        TXiUtilisateur& table = base.Base().Utilisateurs();
        const quint32 numero = table.NumeroDepuisIdent(ident);
        return numero != 0 ? table.Donnees(numero).NomUtilisateur : QString();
    }

    // The relay links to the data server, logs in with its own base and
    // parties, and opens its listening port.
    void DemarrerRelais() {
        // Held through the whole start, so the connection and login answers the relay receives are
        // applied with its own base and parties registered.
        const TRegistreComposant registre(*BaseRelais, *GestionnaireRelais);
        RelaisClient->ConnecterA(QStringLiteral("127.0.0.1"), QString::number(Donnees->TcpServeur().PortEcoute()));
        // Attendre polls with a bound. A zero connection ident means the data server has not yet
        // assigned one.
        ASSERT_TRUE(Attendre([&] { return RelaisClient->GetIdentConnexion() != 0; }));
        PartieRelais->SetIdentConnexion(RelaisClient->GetIdentConnexion());
        Identifier(*RelaisClient, QStringLiteral("login 4"), QStringLiteral("mdp 4"));
        ASSERT_TRUE(Attendre([&] { return !LoginsRelais.isEmpty(); }));
        // "4/0/0" means user 4, status 0, result 0, the values the login for "login 4" is expected
        // to give.
        ASSERT_EQ(LoginsRelais, QList<QString>{QStringLiteral("4/0/0")});
        // The relay opens its port only after its own login, so no outside client can connect to a
        // relay that is not yet logged in.
        Relais->Activer();
        ASSERT_TRUE(Relais->TcpActif());
    }
};

TEST_F(BoucleLocaleRelais, AClientLogsInThroughTheRelayGetsItsOrdersReplyAndTheChangesBroadcast) {
    DemarrerRelais();
    // Equal counts show the relay loaded its copy of the user base during its login.
    EXPECT_EQ(BaseRelais->Base().Utilisateurs().NombreArticles(), BaseServeur->Base().Utilisateurs().NombreArticles());

    Client->ConnecterA(QStringLiteral("127.0.0.1"), QString::number(Relais->TcpServeur().PortEcoute()));
    ASSERT_TRUE(Attendre([&] { return Client->GetIdentConnexion() != 0; }));
    const qint32 n = Client->GetIdentConnexion();
    PartieClient->SetIdentConnexion(n);
    // The relay has given the outside connection n an inside ident on its link to the data server.
    EXPECT_NE(Relais->IdentCorrespondant(n), 0);
    Identifier(*Client, QStringLiteral("login 5"), QStringLiteral("mdp 5"));
    ASSERT_TRUE(Attendre([&] { return !Logins.isEmpty(); }));
    EXPECT_EQ(Logins, QList<QString>{QStringLiteral("5/0/0")});
    // After login the client's stream from the relay is enciphered, not clear.
    EXPECT_EQ(Client->TcpClient().InfosFluxDonnees.Format[0].Format, FT_Chiffre);
    EXPECT_EQ(BaseClient.Service->Base().Utilisateurs().NombreArticles(),
              BaseServeur->Base().Utilisateurs().NombreArticles());

    // Order 3 goes through party 8, the relay, and the data server, and its reply returns the same
    // way. "Valeur 3" shows the round trip.
    Possede<TOrdreEssai> ordre = OrdreEssai(3, PartieClient);
    const Ref<IResultat> resultat = ordre->Executer(nullptr, 0);
    ASSERT_TRUE(resultat);
    EXPECT_EQ(resultat->GetMessage(), "Valeur 3");

    // The data server broadcasts a change to everyone logged in.
    TXiUtilisateur& source = BaseServeur->Base().Utilisateurs();
    // Copies user 6's row and renames it, so the broadcast change can be told apart from the
    // original.
    TypeUtilisateur renomme = source.Donnees(source.NumeroDepuisIdent(6));
    renomme.NomUtilisateur = QStringLiteral("Renommé");
    const Possede<TOrdreModificationUtilisateur> changement(
        Creer<TOrdreModificationUtilisateur>(nullptr, GM_Modification, 6, renomme));
    const QByteArray octets = Ecrire(changement.get(), TFSModeRequete::Instance());
    TypeCorpsEnvoyerOrdreReseau diffusion;
    // Destination 0 with GE_TousLogues addresses everyone logged in, which here includes the relay
    // and, passed down, the outside client.
    diffusion.Destination = {0, GE_TousLogues};
    diffusion.NomClasse = QStringLiteral("TOrdreModificationUtilisateur");
    diffusion.IdentifiantInterlocuteur = 8;
    diffusion.Ordre = octets;
    Donnees->Tcp()->EnvoyerOrdreReseau(diffusion);
    // Both the relay's copy and the client's copy must take the new name. The wait ends when both
    // do, or fails once its bound is reached.
    ASSERT_TRUE(Attendre([&] {
        return NomUtilisateur(*BaseRelais, 6) == renomme.NomUtilisateur &&
               NomUtilisateur(*BaseClient.Service, 6) == renomme.NomUtilisateur;
    }));
}

}  // namespace
