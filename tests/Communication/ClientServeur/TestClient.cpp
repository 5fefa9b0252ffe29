// The client component over a fake link: its handshake byte for byte, the
// fetch of the user base after a login, and the orders it answers.

#include "Communication/ClientServeur/Client.h"
#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/CorpsLogin.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Tcp/EssaiTcp.h"
#include "Donnees/Interlocuteurs/EvenementCommunicationClient.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"
#include "Donnees/Ordres/OrdresEssai.h"
#include "Donnees/OrdresUtilisateurs/OrdresModificationBaseUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

#include "FixtureBaseUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"
#include "ServiceEnPlace.h"

namespace {

// Uses login "LOGIN 5" and password "MDP 5" as the first credentials and empty ones as the second
// pair, the four values every cipher in these tests is built from. Logins keeps each login answer
// as "user/status/result".
struct Client : EssaiTransport {
    static constexpr qint32 kIdent = 7;
    const TypeLoginCrypte Login = ChaineEnLoginCrypte(QStringLiteral("LOGIN 5"));
    const TypeMotDePasseCrypte MotDePasse = ChaineEnMotDePasseCrypte(QStringLiteral("MDP 5"));
    const TypeLoginCrypte Vide = ChaineEnLoginCrypte(QString());
    const TypeMotDePasseCrypte MdpVide = ChaineEnMotDePasseCrypte(QString());

    Ref<TServicesInterfaceUtilisateurSansEcran> Ui = CreerRef<TServicesInterfaceUtilisateurSansEcran>(Horloge);
    Ref<TGestionnaireInterlocuteurs> Gestionnaire = CreerRef<TGestionnaireInterlocuteurs>();
    TServiceEnregistre Base;
    Possede<THvClient> Composant{Creer<THvClient>(Services)};
    Ref<IInterlocuteurServeur> Serveur;
    TSocketEssai* Socket = nullptr;
    std::vector<std::unique_ptr<IMinuteur>> Minuteries;
    QList<QString> Logins;

    const TServiceEnPlace UiEnPlace{IServicesInterfaceUtilisateur::IID, Ui.get()};
    const TServiceEnPlace GestionnaireEnPlace{IGestionnaireInterlocuteurs::IID, Gestionnaire.get()};

    void SetUp() override {
        // Party 8 uses this component and carries ident kIdent, the ident the fake server hands
        // out in the handshake below.
        Serveur = CreerInterlocuteurServeur(8, nullptr, 3, {Ref<ICommuniquantReseau>(Composant.get())});
        Serveur->SetIdentConnexion(kIdent);
        Gestionnaire->Ajouter({8}, Serveur);
        // Bounds every wait at 5000 ms on the fake clock; the unanswered-fetch test depends on
        // this time-out.
        Composant->DelaiAttenteReponse = 5000;
        Composant->SurReponseLogin = [this](qint32, quint8, quint32 utilisateur, quint32, TypeStatutConnection statut,
                                            TypeResultatReponseLogin resultat) {
            Logins << QStringLiteral("%1/%2/%3").arg(utilisateur).arg(int(statut)).arg(int(resultat));
        };
        Composant->ConnecterA(QStringLiteral("10.0.0.1"), QStringLiteral("49600"));
        Socket = Sockets.DernierSocket();
        ASSERT_TRUE(Socket);
        // The fake connection succeeds, then the server's ident frame arrives; Pair.Lire at the
        // end drains what the client wrote, so each test reads only its own frames.
        Socket->ReussirConnexion();
        Executer();
        TypeCorpsEnvoyerIdentConnexion ident;
        ident.IdentAttribue = kIdent;
        Arriver(CM_ENVOYER_IDENT_CONNEXION, ident.Ecrire());
        ASSERT_EQ(Composant->GetIdentConnexion(), kIdent);
        Pair.Lire(*Socket);
    }
    void TearDown() override {
        // Timers are dropped first, because their actions use Socket and the component.
        Minuteries.clear();
        Gestionnaire->Vider();
        Serveur = nullptr;
        Composant.reset();
        Executer();
    }

    void Arriver(quint32 ordreId, const QByteArray& corps = {}) {
        // Delivers one frame and runs pending events, so the client has handled it before the call
        // returns.
        Socket->Arriver(Pair.Trame(kIdent, ordreId, corps));
        Executer();
    }
    QList<QByteArray> Recus(quint32 ordreId) {
        QList<QByteArray> corps;
        for (const TypeMessageTraite& m : Pair.Lire(*Socket))
            if (m.OrdreId == ordreId) corps.append(m.Corps);
        return corps;
    }
    void Dans(qint64 ms, std::function<void()> action) {
        // The action fires when the fake clock reaches ms, which normally happens inside the wait
        // of whichever call the test makes next.
        Minuteries.push_back(Minuteurs.CreerMinuteur(std::move(action), true));
        Minuteries.back()->Demarrer(ms);
    }
    void Identifier() {
        Composant->DemanderIdentification(kIdent, 0, Login, MotDePasse, Vide, MdpVide);
    }
    // The server's identification answer carrying that challenge.
    QByteArray ReponseIdentification(const QByteArray& defi, quint8 resultat = 0) {
        // The challenge is enciphered under both credential pairs, which is how the client
        // deciphers it. Resultat defaults to 0, the granted case; any other value is passed
        // through unchanged.
        TypeCorpsRepondreIdentification reponse;
        reponse.Entete.Resultat = resultat;
        reponse.Entete.IdentUtilisateur = 5;
        reponse.Enveloppe = TChiffreurClientServeur(Login, MotDePasse, Vide, MdpVide).Chiffrer(defi);
        return reponse.Ecrire();
    }
    QByteArray ReponseRecuperer() {
        // Answers the base fetch with default fixture options. In
        // AGrantedLoginFetchesTheBaseBeforeItIsReported this gives 10 users.
        TOptionsFixtureUtilisateurs options;
        TypeCorpsRepondreOrdreReseau corps;
        corps.NomClasse = QStringLiteral("TCommandeRecupererBaseUtilisateurs");
        const QByteArray ordre = ReponseRecupererBaseUtilisateurs(options, false);
        corps.Ordre = ordre;
        return corps.Ecrire();
    }
    QByteArray ReponseLogin(TypeStatutConnection statut, TypeResultatReponseLogin resultat) {
        TypeCorpsRepondreLogin corps;
        corps.Statut = statut;
        corps.Resultat = resultat;
        return corps.Ecrire();
    }
    // Counts the user records in the client's local base, the one the fetch fills.
    quint32 Utilisateurs() { return Base.Service->Base().Utilisateurs().NombreArticles(); }
};

TEST_F(Client, TheHandshakeSendsItsBytesAndEnciphersTheLinkAfterAuthentication) {
    Identifier();
    const QList<QByteArray> identification = Recus(CM_DEMANDER_IDENTIFICATION);
    ASSERT_EQ(identification.size(), 1);
    // Expects an identification body of 73 bytes.
    ASSERT_EQ(identification[0].size(), 73);
    const QByteArray positions =
        TChiffreurClientServeur(Login, Vide).Dechiffrer(TypeCorpsDemanderIdentification::Lire(identification[0]).Enveloppe);
    ASSERT_EQ(positions.size(), 16);
    quint32 vues = 0;
    // Each position is reduced mod 32 with & 0x1F and sets its bit. Sixteen set bits mean 16
    // distinct positions among 0 to 31.
    for (char p : positions) vues |= 1u << (quint8(p) & 0x1F);
    EXPECT_EQ(qPopulationCount(vues), 16);

    const QByteArray defi = QByteArray::fromHex("00112233445566778899AABBCCDDEEFF");
    Arriver(CM_REPONDRE_IDENTIFICATION, ReponseIdentification(defi));
    const QList<QByteArray> authentification = Recus(CM_DEMANDER_AUTHENTIFICATION);
    ASSERT_EQ(authentification.size(), 1);
    // The authentication body is 104 bytes, and its envelope deciphers to a 48-byte block.
    ASSERT_EQ(authentification[0].size(), 104);
    const QByteArray bloc = TChiffreurClientServeur(Login, MotDePasse, Vide, MdpVide)
                                .Dechiffrer(TypeCorpsDemanderAuthentification::Lire(authentification[0]).Enveloppe);
    ASSERT_EQ(bloc.size(), 48);
    // Byte i of the challenge must sit at the i-th announced position, for example defi[0] = 0x00
    // at positions[0] & 0x1F. So the client scatters the challenge exactly where its
    // identification said it would.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bloc[quint8(positions[i]) & 0x1F], defi[i]) << i;

    const QString cle = QStringLiteral("la clé de session de ce lien, soixante caractères au plus..");
    QByteArray octetsCle(TypeChaineCourte60::Taille, '\0');
    TypeChaineCourte60(cle).EcrireOctets(octetsCle.data());
    TypeCorpsRepondreAuthentification reponse;
    // The clear header carries a decoy key while the envelope carries the real one. Every stream
    // entry ending up with the enveloped key shows the header key is ignored.
    reponse.Entete.CleSession.Definir(TypeChaineCourte60(QStringLiteral("leurre")));
    reponse.Enveloppe = TChiffreurClientServeur(Login, MotDePasse, Vide, MdpVide).Chiffrer(octetsCle);
    const qsizetype avant = Socket->Ecrits.size();
    Arriver(CM_REPONDRE_AUTHENTIFICATION, reponse.Ecrire());
    for (const TypeEntreeFluxDonnees& entree : Composant->TcpClient().InfosFluxDonnees.Format) {
        EXPECT_EQ(entree.Format, FT_Chiffre);
        EXPECT_EQ(entree.TexteCle(), cle);
    }
    // The login request went, enciphered.
    EXPECT_GT(Socket->Ecrits.size(), avant);
    // No login answer has come yet, so nothing is reported.
    EXPECT_TRUE(Logins.isEmpty());
}

TEST_F(Client, AnswersAreReadOnlyWhenLongEnoughAndRefusalsAreReported) {
    Identifier();
    Pair.Lire(*Socket);
    const QByteArray defi(16, '\x42');
    // 84 bytes: ignored, though the table admits it.
    Arriver(CM_REPONDRE_IDENTIFICATION, ReponseIdentification(defi).left(84));
    EXPECT_TRUE(Recus(CM_DEMANDER_AUTHENTIFICATION).isEmpty());
    // A refused identification also yields no authentication request; it is reported as "0/6/4".
    Arriver(CM_REPONDRE_IDENTIFICATION, ReponseIdentification(defi, LoginInconnu));
    EXPECT_TRUE(Recus(CM_DEMANDER_AUTHENTIFICATION).isEmpty());
    TypeCorpsRepondreAuthentification refus;
    refus.Entete.Resultat = MotDePasseIncorrect;
    refus.Enveloppe = QByteArray(72, '\0');
    // The refused authentication gives "0/6/3". The stream stays in clear, since no session key
    // was accepted.
    Arriver(CM_REPONDRE_AUTHENTIFICATION, refus.Ecrire());
    EXPECT_EQ(Logins, (QList<QString>{QStringLiteral("0/6/4"), QStringLiteral("0/6/3")}));
    EXPECT_EQ(Composant->TcpClient().InfosFluxDonnees.Format[0].Format, FT_Clair);
}

TEST_F(Client, ReconnectionIdentifiesAgainWithTheKeptCredentials) {
    Identifier();
    Pair.Lire(*Socket);
    // A reconnection frame with no body makes the client identify again without a new call to
    // Identifier. Its envelope still deciphers to 16 bytes under the same login, so the
    // credentials were kept.
    Arriver(CM_RECONNEXION);
    const QList<QByteArray> identification = Recus(CM_DEMANDER_IDENTIFICATION);
    ASSERT_EQ(identification.size(), 1);
    EXPECT_EQ(TChiffreurClientServeur(Login, Vide)
                  .Dechiffrer(TypeCorpsDemanderIdentification::Lire(identification[0]).Enveloppe)
                  .size(),
              16);
}

TEST_F(Client, AGrantedLoginFetchesTheBaseBeforeItIsReported) {
    // Fires inside the handling of the login reply below. At that moment exactly one order request
    // has been written and nothing has been reported; then the fetch answer is delivered.
    Dans(100, [this] {
        ASSERT_EQ(Recus(CM_ENVOYER_OrdreReseau).size(), 1);
        EXPECT_TRUE(Logins.isEmpty());
        Socket->Arriver(Pair.Trame(kIdent, CM_REPONDRE_OrdreReseau, ReponseRecuperer()));
    });
    Arriver(CM_REPONDRE_LOGIN, ReponseLogin(AutoriseModif, LoginOk));
    // Reported as granted only after the fetch, with 10 users loaded and no cancellation sent.
    EXPECT_EQ(Logins, QList<QString>{QStringLiteral("0/0/0")});
    EXPECT_EQ(Utilisateurs(), 10u);
    EXPECT_TRUE(Recus(CM_ANNULER_LOGIN).isEmpty());
}

TEST_F(Client, AChangeOrderInTheReplysSegmentAppliesToTheFetchedBase) {
    // The server renames user 5 right after writing the reply: both frames
    // arrive in one read.
    const Ref<TServiceBaseUtilisateursEssai> source = CreerRef<TServiceBaseUtilisateursEssai>();
    RemplirBaseUtilisateurs(source->Base(), TOptionsFixtureUtilisateurs{});
    TXiUtilisateur& table = source->Base().Utilisateurs();
    TypeUtilisateur renomme = table.Donnees(table.NumeroDepuisIdent(5));
    renomme.NomUtilisateur = QStringLiteral("Renommé");
    const Possede<TOrdreModificationUtilisateur> changement(
        Creer<TOrdreModificationUtilisateur>(nullptr, GM_Modification, 5, renomme));
    const QByteArray octets = essai_ordres::Ecrire(changement.get(), TFSModeRequete::Instance());
    TypeCorpsEnvoyerOrdreReseau corps;
    corps.Destination = {0, GE_TousLogues};
    corps.NomClasse = QStringLiteral("TOrdreModificationUtilisateur");
    corps.IdentifiantInterlocuteur = 8;
    corps.Ordre = octets;
    const QByteArray trameChangement = Pair.Trame(0, CM_ENVOYER_OrdreReseau, corps.Ecrire(), GE_TousLogues);
    Dans(100, [this, trameChangement] {
        // Both frames arrive in one delivery. The rename must apply after the fetched base is
        // loaded, otherwise the load would overwrite it.
        Socket->Arriver(Pair.Trame(kIdent, CM_REPONDRE_OrdreReseau, ReponseRecuperer()) + trameChangement);
    });
    Arriver(CM_REPONDRE_LOGIN, ReponseLogin(AutoriseModif, LoginOk));
    ASSERT_EQ(Logins, QList<QString>{QStringLiteral("0/0/0")});
    TXiUtilisateur& local = Base.Service->Base().Utilisateurs();
    EXPECT_EQ(local.Donnees(local.NumeroDepuisIdent(5)).NomUtilisateur, QStringLiteral("Renommé"));
}

TEST_F(Client, ARefusedLoginFetchesNothing) {
    // A refused login fetches nothing and is reported as "0/6/5".
    Arriver(CM_REPONDRE_LOGIN, ReponseLogin(NonAutorise, GroupeInconnu));
    EXPECT_TRUE(Recus(CM_ENVOYER_OrdreReseau).isEmpty());
    EXPECT_EQ(Logins, QList<QString>{QStringLiteral("0/6/5")});
}

// A fetch answered with an error: the login is cancelled and reported as
// refused, never kept over an empty base.
TEST_F(Client, AFailedFetchIsAFailedStartNeverALoginOverAnEmptyBase) {
    Dans(100, [this] {
        TypeCorpsRepondreOrdreReseau corps;
        corps.NomClasse = QStringLiteral("TCommandeRecupererBaseUtilisateurs");
        // A one-byte zero body stands for an error reply to the fetch.
        const QByteArray ordre(1, '\0');
        corps.Ordre = ordre;
        Socket->Arriver(Pair.Trame(kIdent, CM_REPONDRE_OrdreReseau, corps.Ecrire()));
    });
    Arriver(CM_REPONDRE_LOGIN, ReponseLogin(AutoriseModif, LoginOk));
    // Reported as "0/6/8", with an empty base and exactly one login cancellation sent to the
    // server.
    EXPECT_EQ(Logins, QList<QString>{QStringLiteral("0/6/8")});
    EXPECT_EQ(Utilisateurs(), 0u);
    EXPECT_EQ(Recus(CM_ANNULER_LOGIN).size(), 1);
}

// A fetch left unanswered: its wait times out and cuts the link, so nobody
// is logged in over an empty base.
TEST_F(Client, AFetchLeftUnansweredCutsTheLinkAndLogsNobodyIn) {
    // No timer answers here, so the fetch waits out the 5000 ms set in SetUp and the link is cut.
    Arriver(CM_REPONDRE_LOGIN, ReponseLogin(AutoriseModif, LoginOk));
    EXPECT_EQ(Utilisateurs(), 0u);
    EXPECT_FALSE(Composant->TcpActif());
}

TEST_F(Client, TheInitialFetchStartsFromRecreatedBases) {
    // What the bases held before (a former server's users) does not survive.
    RemplirBaseUtilisateurs(Base.Service->Base(), TOptionsFixtureUtilisateurs{});
    ASSERT_GT(Utilisateurs(), 0u);
    const qint32 creations = Base.Service->Creations();
    Dans(100, [this] {
        TypeCorpsRepondreOrdreReseau corps;
        corps.NomClasse = QStringLiteral("TCommandeRecupererBaseUtilisateurs");
        // This reply, built with true, leaves users at 0 while profiles are present. Creations
        // rising by one shows the bases were created anew for the fetch.
        const QByteArray ordre = ReponseRecupererBaseUtilisateurs(TOptionsFixtureUtilisateurs{}, true);
        corps.Ordre = ordre;
        Socket->Arriver(Pair.Trame(kIdent, CM_REPONDRE_OrdreReseau, corps.Ecrire()));
    });
    EXPECT_TRUE(Composant->RecupererBaseUtilisateurs());
    EXPECT_EQ(Base.Service->Creations(), creations + 1);
    EXPECT_EQ(Utilisateurs(), 0u);
    EXPECT_GT(Base.Service->Base().Profils().NombreArticles(), 0u);
}

// A wait window that notes what it is told.
class TProgressionEssai : public TObjetInterfacable, public virtual IProgression {
    // Records only the showing and hiding calls; the other members do nothing.
    ORVO_CLASSE(TProgressionEssai, TObjetInterfacable)
public:
    TProgressionEssai() : TObjetInterfacable(true) {}
    QStringList Journal;
    bool GetInterrompu() override { return false; }
    void SetTexte(const QString&) override {}
    void SetTexteInfoProgression(const QString&) override {}
    void SetValeur(quint32) override {}
    void SetValeurMin(quint32) override {}
    void SetValeurMax(quint32) override {}
    void Avancer(quint32) override {}
    void SetOptions(quint8) override {}
    quint8 GetOptions() override { return 0; }
    void Afficher() override { Journal << QStringLiteral("Afficher"); }
    void Masquer() override { Journal << QStringLiteral("Masquer"); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IProgression>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

TEST_F(Client, ALastingRequestShowsTheOwnersWaitWindowInsteadOfTheInterfaces) {
    const Ref<TProgressionEssai> fenetre = CreerRef<TProgressionEssai>();
    qint32 demandes = 0;
    // Hands out the test window and counts how often the component asks for one.
    Composant->OnRequeteProgressionAttenteReponse = [&](THvClient&, Ref<IProgression>& progression) {
        ++demandes;
        progression = fenetre;
    };
    const qint32 attentesUi = Ui->AttentesAffichees();
    // Answered at 100 ms, the request shows nothing and asks for nothing. At 2000 ms the owner's
    // window is shown and then hidden, and asked for once. In both cases the UI service's own wait
    // count stays the same.
    const struct {
        const char* Nom;
        qint64 Delai;
        QStringList Attendu;
    } cas[] = {{"answered at once", 100, {}},
               {"answered after the indicator's delay", 2000, {QStringLiteral("Afficher"), QStringLiteral("Masquer")}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        fenetre->Journal.clear();
        demandes = 0;
        Dans(c.Delai, [this] { Socket->Arriver(Pair.Trame(kIdent, CM_REPONDRE_OrdreReseau, ReponseRecuperer())); });
        EXPECT_TRUE(Composant->ChargerBaseUtilisateursComplete());
        EXPECT_EQ(fenetre->Journal, c.Attendu);
        EXPECT_EQ(demandes, c.Attendu.isEmpty() ? 0 : 1);
    }
    EXPECT_EQ(Ui->AttentesAffichees(), attentesUi);
}

// The events the parties that follow the client listen to.
struct Evenement {
    // The defaulted equality lets a whole list of events be compared at once.
    TypeEvenementCommunicationClient Genre;
    qint32 IdentLocal, IdentConnexion;
    bool operator==(const Evenement&) const = default;
};
struct EcouteEvenements {
    QList<Evenement> Recus;
    void Noter(ICommuniquantReseau*, TypeEvenementCommunicationClient genre, qint32 local, qint32 connexion) {
        Recus << Evenement{genre, local, connexion};
    }
};

TEST_F(Client, TheLinksLossAndTheOwnConnectionsIdentAreRaisedOnTheEventsManager) {
    TMulticastEventsManager evenements;
    EcouteEvenements ecoute;
    evenements.Event<TEvenementCommunicationClient>().Add(Methode(&ecoute, &EcouteEvenements::Noter));
    Composant->Evenements = &evenements;
    // The peer closes the link; Executer delivers the disconnection event before the reconnection.
    Socket->FermerParPair();
    Executer();
    Composant->ConnecterA(QStringLiteral("10.0.0.1"), QStringLiteral("49600"));
    Socket = Sockets.DernierSocket();
    Socket->ReussirConnexion();
    Executer();
    TypeCorpsEnvoyerIdentConnexion ident;
    ident.IdentAttribue = kIdent;
    Arriver(CM_ENVOYER_IDENT_CONNEXION, ident.Ecrire());
    // The own connection's ident comes with requester 0, which the parties
    // that follow the client take as theirs.
    const QList<Evenement> attendus = {{ECC_DeconnexionTCP, 0, kIdent}, {ECC_CommunicationPrete, kIdent, 0}};
    EXPECT_EQ(ecoute.Recus, attendus);
    // The events manager is local to the test, so the pointer is cleared before it goes out of
    // scope.
    Composant->Evenements = nullptr;
}

TEST_F(Client, ConnectingToAnAddressWorksWhenUdpRefusesToStop) {
    Composant->Udp()->PortServeur = QStringLiteral("49700");
    Composant->Activer(kTransportUdp);
    ASSERT_TRUE(Composant->UdpActif());
    // Refusing the UDP question keeps UDP up through the forced TCP deactivation and the
    // connection that follows.
    Composant->SurRequeteDesactivationUdp = [](THvClientServeur&) { return false; };
    Composant->Desactiver(MDA_Aucun, kTransportTcp, true);
    Composant->ConnecterA(QStringLiteral("10.0.0.2"), QStringLiteral("49601"));
    EXPECT_TRUE(Composant->UdpActif());
    // ConnecterA still takes the new address and port and brings TCP up, even with UDP still
    // active.
    EXPECT_EQ(Composant->AdresseIpServeur(), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(Composant->Tcp()->PortServeur, QStringLiteral("49601"));
    EXPECT_TRUE(Composant->TcpActif());
}

}  // namespace
