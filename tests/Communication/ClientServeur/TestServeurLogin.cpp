// The login decision and what a client may do before it, over a fake link;
// then what a server tells its clients: user-base changes, the base a child
// connection loaded, the requests it treats.

#include "Communication/Messages/CorpsDeconnexion.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/CorpsLogin.h"
#include "Communication/Messages/CorpsModeExclusif.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Messages/HostsReseau.h"
#include "Communication/Messages/MessageStr.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/CommandesChargementBase.h"
#include "Donnees/Interlocuteurs/InterlocuteurClient.h"
#include "Donnees/OrdresUtilisateurs/OrdresModificationBaseUtilisateurs.h"
#include "Donnees/Ordres/OrdresEssai.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "EssaiServeur.h"
#include "MesureTas.h"
#include "ServiceEnPlace.h"

using namespace essai_ordres;

namespace {

// Drives a server component through fake sockets to check how it grants logins, what a connection
// may do before its login, and what it sends its clients afterwards. Login supplies the two
// helpers every fixture uses: Connecter accepts a socket and writes into the new connection's row
// the kind, logins and user a handshake would have set, and Loguer sends a login request and reads
// back its single reply. Ordres adds party 8 and a recorded current user so network orders can be
// sent and their answers read. Diffusion adds a reference user base and two connections, one
// logged in and one not, to watch broadcasts. Loguer writes to the newest socket, so it must
// follow the Connecter of the same ident with no other connection in between.
struct Login : EssaiComposantServeur {
    // Last fake address number used; Connecter bumps it before accepting, so the first connection
    // gets address 11, the next 12, and so on, keeping each accepted socket distinct.
    quint8 Dernier = 10;

    // A new connection whose row holds what a handshake would have left.
    qint32 Connecter(TypeGenreProcess genre, const QString& login, const QString& loginEtendu = {}) {
        Accepter(++Dernier);
        // The server has just given this socket an ident, so the new connection's is the one
        // before the next to be given: if ProchainIdent() reads 4 after the accept, the row is
        // ident 3.
        const qint32 ident = Composant->TcpServeur().ProchainIdent() - 1;
        TypeUtilisateur utilisateur;
        // The user is looked up only to copy its ident into the row. The lookup's return is
        // ignored, so for a login absent from the base, such as PERSONNE, the row takes whatever
        // ident utilisateur holds after the failed lookup.
        Base.Service->Base().Utilisateurs().ChercherParLogin(ChaineEnLoginCrypte(login), utilisateur);
        // The row is edited directly so each test states exactly the kind and the logins that the
        // login decision will read.
        ModifierClient(ident, [&](TypeClientIP& client) {
            client.GenreClient = genre;
            client.Login = ChaineEnLoginCrypte(login);
            // An empty extended login is encrypted too. The server rows of the decision table put
            // the user to check here while Login stays INV.
            client.LoginEtendu = ChaineEnLoginCrypte(loginEtendu);
            client.IdentUtilisateur = utilisateur.Ident;
        });
        return ident;
    }
    // Sends a login request for the given profile and asked status and returns the server's reply.
    // It writes and reads on Sockets.DernierSocket(), so ident must be the connection accepted
    // last.
    TypeCorpsRepondreLogin Loguer(qint32 ident, quint32 profil, TypeStatutConnection statut) {
        TypeCorpsDemanderLogin demande;
        demande.IdentProfilServeur = profil;
        demande.Statut = statut;
        TSocketEssai& socket = *Sockets.DernierSocket();
        Envoyer(socket, ident, CM_DEMANDER_LOGIN, demande.Ecrire());
        const QList<QByteArray> reponses = Recus(socket, CM_REPONDRE_LOGIN);
        // EXPECT rather than ASSERT, so a table loop goes on to its next case. With no reply, a
        // default reply is returned and the caller's own checks fail on it.
        EXPECT_EQ(reponses.size(), 1);
        return reponses.isEmpty() ? TypeCorpsRepondreLogin{} : TypeCorpsRepondreLogin::Lire(reponses[0]);
    }
};

// An intermediary's child connection: its ident goes back with the number
// the intermediary gave its own client, never as the intermediary's own.
TEST_F(Login, AChildsIdentGoesBackWithTheIntermediarysNumberForIt) {
    const qint32 relais = Connecter(GP_Razide, QStringLiteral("LOGIN 5"));
    // Grants the intermediary a logged-in status by hand, so its ident request is treated without
    // any login exchange.
    ModifierClient(relais, [](TypeClientIP& client) { client.Statut = AutoriseModif; });
    TSocketEssai& socket = *Sockets.DernierSocket();
    // Drains what the socket has received so far, so the read below sees only frames caused by the
    // ident request.
    Pair.Lire(socket);
    TypeCorpsDemanderIdentConnexion demande;
    demande.IdentClient = 7;
    demande.AvecAdresse = true;
    demande.Adresse = TypeAdresseSocket::Depuis(AdresseEssai(99));
    Envoyer(socket, relais, CM_DEMANDER_IDENT_CONNEXION, demande.Ecrire());
    // Treating the request created a new connection for the intermediary's client. Being the
    // newest, its ident is the one before the next.
    const qint32 enfant = Composant->TcpServeur().ProchainIdent() - 1;
    ASSERT_NE(enfant, relais);
    TypeCorpsEnvoyerIdentConnexion attendu;
    attendu.IdentDemandeur = 7;
    attendu.IdentAttribue = enfant;
    QList<TypeMessageTraite> idents;
    // Other frames may come with the answer, so only the ident answers are kept, and exactly one
    // is required.
    for (const TypeMessageTraite& m : Pair.Lire(socket))
        if (m.OrdreId == CM_ENVOYER_IDENT_CONNEXION) idents.append(m);
    ASSERT_EQ(idents.size(), 1);
    // The answer travels under the child's connection ident. Its body must match, byte for byte, a
    // body holding 7 and the child's ident.
    EXPECT_EQ(idents[0].Infos.IdentConnexion, enfant);
    EXPECT_EQ(idents[0].Corps, attendu.Ecrire());
}

// A child its intermediary says has left goes at once: the cap on an
// intermediary's children counts the live ones only.
TEST_F(Login, AChildTheIntermediarySaysHasLeftGoesAndFreesItsPlace) {
    // A cap of one child over three rounds: the second request would be refused if the child that
    // left in the first round still counted.
    Composant->TcpServeur().EnfantsMax = 1;
    const qint32 relais = Connecter(GP_Razide, QStringLiteral("LOGIN 5"));
    ModifierClient(relais, [](TypeClientIP& client) { client.Statut = AutoriseModif; });
    TSocketEssai& socket = *Sockets.DernierSocket();
    TypeCorpsDemanderIdentConnexion demande;
    demande.IdentClient = 7;
    TypeCorpsDeconnexion deconnexion;
    deconnexion.Cause = MDA_Silencieux;
    TXiClientConnecte& clients = Composant->TcpServeur().ClientsConnectes();
    // Each round's child must get a fresh ident, different from the relay's and from the previous
    // child's.
    qint32 precedent = relais;
    for (int tour = 0; tour < 3; ++tour) {
        SCOPED_TRACE(tour);
        Envoyer(socket, relais, CM_DEMANDER_IDENT_CONNEXION, demande.Ecrire());
        const qint32 enfant = Composant->TcpServeur().ProchainIdent() - 1;
        ASSERT_NE(enfant, precedent);
        precedent = enfant;
        EXPECT_EQ(clients.Enfants(relais).size(), 1);
        // The departure is sent on the relay's socket under the child's ident, as an intermediary
        // relays its client's leaving. The list is checked right after, with nothing run in
        // between, so the removal must happen while the frame is treated.
        Envoyer(socket, enfant, CM_DECONNEXION, deconnexion.Ecrire());
        EXPECT_TRUE(clients.Enfants(relais).isEmpty());
    }
    // After three departures the relay itself is still there under its own ident, and its socket
    // was not closed by its owner.
    EXPECT_TRUE(Client(relais).IdentConnexion == relais && !socket.FermeParProprietaire);
}

TEST_F(Login, TheDecisionFollowsTheRules) {
    // Demande is the status asked in the request. Statut and Resultat are what both the reply and
    // the connection's row must hold afterwards.
    struct TCas {
        const char* Nom;
        TypeGenreProcess Genre;
        const char* Login;
        const char* LoginEtendu;
        quint32 Profil;
        TypeStatutConnection Demande;
        TypeStatutConnection Statut;
        TypeResultatReponseLogin Resultat;
    };
    // Each row gets a connection of its own. For example, the guest INV asking for changes is
    // refused with MotDePasseIncorrect and keeps NonAutorise. The last row shows that a refusal
    // can still carry LoginOk as its result.
    const TCas cas[] = {
        {"a logged-in status asked directly", GP_Client, "LOGIN 5", "", 1, AutoriseModif, NonAutorise,
         UtilisateurDejaLogue},
        {"the guest asking for changes", GP_Client, "INV", "", 1, DemandeModif, NonAutorise, MotDePasseIncorrect},
        {"an unknown login", GP_Client, "PERSONNE", "", 1, DemandeModif, NonAutorise, LoginInconnu},
        {"a group of changes", GP_Client, "LOGIN 5", "", 1, DemandeModif, AutoriseModif, LoginOk},
        {"an administrator, automatic", GP_Client, "LOGIN 4", "", 1, DemandeAutomatique, AutoriseModif, LoginOk},
        {"a consultation group asking for changes", GP_Client, "LOGIN 3", "", 1, DemandeModif, NonAutorise,
         MotDePasseIncorrect},
        {"a consultation group, automatic", GP_Client, "LOGIN 3", "", 1, DemandeAutomatique, AutoriseConsult,
         LoginOk},
        {"a consultation group asking to consult", GP_Client, "LOGIN 8", "", 1, DemandeConsult, AutoriseConsult,
         LoginOk},
        {"a restricted group, standard user", GP_Client, "LOGIN 7", "", 1, DemandeModif, NonAutorise,
         ConnexionRefusee},
        {"the guest, restricted, no check", GP_Client, "INV", "", 1, DemandeModifRestreinte, NonAutorise,
         ConnexionRefusee},
        {"no assignment on the profile", GP_Client, "LOGIN 5", "", 2, DemandeModif, NonAutorise, GroupeInconnu},
        {"no profile asked", GP_Client, "LOGIN 3", "", 0, DemandeModif, AutoriseModif, LoginOk},
        {"a web service in a consultation group", GP_ServiceWeb, "LOGIN 3", "", 1, DemandeAutomatique,
         AutoriseModif, LoginOk},
        {"a guest client, unchecked", GP_Client, "INV", "", 1, DemandeInvite, AutoriseModif, LoginOk},
        {"a guest asked by another login", GP_Client, "LOGIN 5", "", 1, DemandeInvite, DemandeInvite, LoginOk},
        {"a server for a user not potential administrator", GP_Serveur, "INV", "LOGIN 5", 1, DemandeInvite,
         NonAutorise, GroupeInconnu},
        {"a server for a potential administrator", GP_Serveur, "INV", "LOGIN 6", 1, DemandeInvite, AutoriseModif,
         LoginOk},
        {"an HTTP server for a potential administrator", GP_ServeurHttp, "INV", "LOGIN 6", 1, DemandeInvite,
         AutoriseModif, LoginOk},
        {"a relay refused by its check", GP_Razide, "INV", "LOGIN 6", 1, DemandeInvite, NonAutorise,
         ConnexionInternetInterdite},
        {"an unknown kind of program as a guest", GP_Controleur, "INV", "LOGIN 6", 1, DemandeInvite, NonAutorise,
         LoginOk},
    };
    // Makes user 6 a potential administrator, which is what separates the two GP_Serveur rows:
    // under LOGIN 5 the server gets GroupeInconnu, under LOGIN 6 it gets AutoriseModif.
    ModifierUtilisateur(6, [](TypeUtilisateur& u) { u.AdminPotentiel = true; });
    // The relay check refuses and sets its own result, which the reply must carry unchanged: the
    // GP_Razide row expects ConnexionInternetInterdite.
    Composant->SurVerifierAccesRazide = [](quint32, TypeResultatReponseLogin& resultat) {
        resultat = ConnexionInternetInterdite;
        return false;
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const qint32 ident =
            Connecter(c.Genre, QString::fromUtf8(c.Login), QString::fromUtf8(c.LoginEtendu));
        const TypeCorpsRepondreLogin reponse = Loguer(ident, c.Profil, c.Demande);
        EXPECT_EQ(reponse.Statut, c.Statut);
        EXPECT_EQ(reponse.Resultat, c.Resultat);
        const TypeClientIP client = Client(ident);
        // The row's stored status must match the one in the reply.
        EXPECT_EQ(client.Statut, c.Statut);
        // A refused connection forgets its login.
        EXPECT_EQ(LoginCrypteEnChaine(client.Login).isEmpty(), c.Statut > AutoriseConsult);
    }
}

// The connection's identity text names the user once the login is granted,
// and nobody while it is not or after it is cancelled.
TEST_F(Login, AGrantedLoginNamesItsUser) {
    struct TCas {
        const char* Nom;
        const char* Login;
        const char* LoginEtendu;
        quint32 Profil;
        TypeStatutConnection Demande;
        const char* Identite;
    };
    // The guest INV with extended identity LOGIN 4 is named after user 4, not after the guest. A
    // profile without a group, or an unknown login, leaves the text empty.
    const TCas cas[] = {
        {"a user", "LOGIN 5", "", 1, DemandeModif, "Utilisateur 5"},
        {"a consultation", "LOGIN 3", "", 1, DemandeAutomatique, "Utilisateur 3"},
        {"no group on the profile", "LOGIN 5", "", 2, DemandeModif, ""},
        {"an unknown login", "PERSONNE", "", 1, DemandeModif, ""},
        {"a guest under an extended identity", "INV", "LOGIN 4", 1, DemandeInvite, "Utilisateur 4"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const qint32 ident = Connecter(GP_Client, QString::fromUtf8(c.Login), QString::fromUtf8(c.LoginEtendu));
        Loguer(ident, c.Profil, c.Demande);
        EXPECT_EQ(Client(ident).StrIdentiteClient, QString::fromUtf8(c.Identite));
    }
    // After the table, one granted login is cancelled to see its name go.
    const qint32 ident = Connecter(GP_Client, QStringLiteral("LOGIN 5"));
    Loguer(ident, 1, DemandeModif);
    ASSERT_EQ(Client(ident).StrIdentiteClient, QStringLiteral("Utilisateur 5"));
    // The cancel request carries no body.
    Envoyer(*Sockets.DernierSocket(), ident, CM_ANNULER_LOGIN);
    EXPECT_EQ(Client(ident).StrIdentiteClient, QString());
}

TEST_F(Login, TheRestrictedAndGuestChecksDecide) {
    // The decision table's guest asking for restricted changes with no check is refused. Here the
    // check is installed and grants it.
    const qint32 restreint = Connecter(GP_Client, QStringLiteral("INV"));
    // The hook is set after the connection but before the login, because it is read when the login
    // is decided.
    Composant->SurVerifierAccesRestreint = [](quint32, const TypeLoginCrypte&, TypeResultatReponseLogin&) {
        return true;
    };
    EXPECT_EQ(Loguer(restreint, 1, DemandeModifRestreinte).Statut, AutoriseModifRestreinte);

    const qint32 invite = Connecter(GP_Client, QStringLiteral("INV"), QStringLiteral("LOGIN 5"));
    // The extended check accepts only LOGIN 6 and sets ConnexionRefusee otherwise. This guest
    // carries LOGIN 5, so the reply must hold both the refusal and that result.
    Composant->SurVerifierAccesEtendu = [](quint32, const TypeLoginCrypte& login, TypeResultatReponseLogin& resultat) {
        resultat = ConnexionRefusee;
        return LoginCrypteEnChaine(login) == QStringLiteral("LOGIN 6");
    };
    const TypeCorpsRepondreLogin reponse = Loguer(invite, 1, DemandeInvite);
    EXPECT_EQ(reponse.Statut, NonAutorise);
    EXPECT_EQ(reponse.Resultat, ConnexionRefusee);
}

TEST_F(Login, TheGuestAskingForChangesIsScoredAndARelayGetsThePublishedBase) {
    const qint32 invite = Connecter(GP_Client, QStringLiteral("INV"));
    // The guest asking for changes is refused, as in the decision table, and that refusal adds
    // blacklist points.
    Loguer(invite, 1, DemandeModif);
    quint32 points = 0;
    TClassBlackListageClientServeur& b = Composant->BlackListage();
    // Points are summed over every row of the IP table, so the check does not depend on which row
    // the fake address took. The total must be 125, written as its two parts 25 and 100.
    for (quint32 numero : b.TableIP().ListeNumeros()) points += b.TableIP().Donnees(numero).PointBlackList;
    EXPECT_EQ(points, 25u + 100u);

    const qint32 relais = Connecter(GP_Razide, QStringLiteral("LOGIN 5"));
    EXPECT_EQ(Loguer(relais, 1, DemandeModif).Statut, AutoriseModif);
    // A relay's granted login also sets the base it asks for to the published one.
    EXPECT_EQ(Client(relais).GenreBaseDemandee, GBD_BasePubliee);
    // User 5 counts as connected through the relay; user 3 has no connection in this test.
    EXPECT_TRUE(Composant->UtilisateurConnecte(5));
    EXPECT_FALSE(Composant->UtilisateurConnecte(3));
}

TEST_F(Login, CancellingResetsTheConnectionToClearFrames) {
    const qint32 ident = Connecter(GP_Client, QStringLiteral("LOGIN 5"));
    Loguer(ident, 1, DemandeModif);
    ASSERT_TRUE(Composant->UtilisateurConnecte(5));
    // What the server sends is enciphered; the peer still writes in clear here.
    ModifierClient(ident, [](TypeClientIP& client) {
        ChiffrerInfosFluxDonnees(client.InfosFluxDonnees, QStringLiteral("cle"));
        client.InfosFluxDonnees.Format[TypeInfosFluxDonnees::kReception].Format = FT_Clair;
    });
    // Both format slots must be clear after the cancel, including the sending one left enciphered
    // above.
    Envoyer(*Sockets.DernierSocket(), ident, CM_ANNULER_LOGIN);
    const TypeClientIP client = Client(ident);
    EXPECT_EQ(client.Statut, NonAutorise);
    EXPECT_EQ(LoginCrypteEnChaine(client.Login), QString());
    EXPECT_EQ(client.InfosFluxDonnees.Format[0].Format, FT_Clair);
    EXPECT_EQ(client.InfosFluxDonnees.Format[1].Format, FT_Clair);
    // Cancelling the login also removes user 5 from the connected users.
    EXPECT_FALSE(Composant->UtilisateurConnecte(5));
}

TEST_F(Login, AMessageGoesToItsUsersConnectionsOnlyFromALoggedInClientSignedByItsOwnUser) {
    // The recipient is logged in as LOGIN 4, the user the message is addressed to.
    const qint32 destinataire = Connecter(GP_Client, QStringLiteral("LOGIN 4"));
    TSocketEssai& socketDestinataire = *Sockets.DernierSocket();
    Loguer(destinataire, 1, DemandeModif);
    // The sender is connected but not yet logged in.
    const qint32 emetteur = Connecter(GP_Client, QStringLiteral("LOGIN 5"));
    TSocketEssai& socketEmetteur = *Sockets.DernierSocket();
    TypeMessageStr message;
    message.Emetteur = destinataire;  // claimed, not believed
    // The sending user is claimed as SPR. The copy the recipient gets must name LOGIN 5, the
    // sender's own user.
    message.UtilisateurEmet = ChaineEnLoginCrypte(QStringLiteral("SPR"));
    message.UtilisateurDest = ChaineEnLoginCrypte(QStringLiteral("LOGIN 4"));
    message.Msg = TypeChaineCourte255Ansi(QStringLiteral("bonjour"));
    Envoyer(socketEmetteur, emetteur, CM_ENVOYER_MESSAGE, message.Ecrire());
    // Before its login, the sender's message is dropped: nothing reaches the recipient.
    EXPECT_TRUE(Recus(socketDestinataire, CM_ENVOYER_MESSAGE).isEmpty());
    Loguer(emetteur, 1, DemandeModif);
    // After the login, the same bytes are sent again.
    Envoyer(socketEmetteur, emetteur, CM_ENVOYER_MESSAGE, message.Ecrire());
    const QList<QByteArray> recus = Recus(socketDestinataire, CM_ENVOYER_MESSAGE);
    ASSERT_EQ(recus.size(), 1);
    const TypeMessageStr recu = TypeMessageStr::Lire(recus[0]);
    EXPECT_EQ(recu.Msg.ToString(), QStringLiteral("bonjour"));
    EXPECT_EQ(LoginCrypteEnChaine(recu.UtilisateurEmet), QStringLiteral("LOGIN 5"));
    // The sender field is replaced by the real sending connection's ident.
    EXPECT_EQ(recu.Emetteur, emetteur);
}

// ---- Orders

struct Ordres : Login {
    // Declares the test order classes once for the whole suite, before any fixture's SetUp. The
    // order tests need these classes known by name.
    static void SetUpTestSuite() { DeclarerOrdresEssai(); }

    Ref<TGestionnaireInterlocuteurs> Gestionnaire = CreerRef<TGestionnaireInterlocuteurs>();
    // Records the users set as current while orders run;
    // AnOrderRunsAsTheClientsUserAndTheUserIsRestored reads it.
    Ref<TUtilisateurConnecteEssai> Utilisateurs = CreerRef<TUtilisateurConnecteEssai>();

    // Declared after Gestionnaire and Utilisateurs, which C++ therefore constructs first, so the
    // pointers passed here already point at live objects. Destruction runs the other way, so these
    // go before the objects they hold.
    const TServiceEnPlace GestionnaireEnPlace{IGestionnaireInterlocuteurs::IID, Gestionnaire.get()};
    const TServiceEnPlace UtilisateursEnPlace{IGestionUtilisateurConnecte::IID, Utilisateurs.get()};

    void SetUp() override {
        Login::SetUp();
        // Party 8 is a single-client party over TCP on this server component. Requests naming 8
        // are executed here; any other number is not.
        Gestionnaire->Ajouter({8}, CreerInterlocuteurClientUnique(8, Ref<ICommuniquantReseau>(Composant.get()), TypeTransport::Tcp, 0));
        TXiUtilisateur& table = Base.Service->Base().Utilisateurs();
        // The supervisor is the user with ident 1 and the guest the one with ident 2. Orders run
        // for the guest, or for a program that is not a client, are expected to run as user 1.
        table.FixerNumeroSPR(table.NumeroDepuisIdent(1));
        table.FixerNumeroINV(table.NumeroDepuisIdent(2));
        // The current user before any order; each order must restore 77 once it has run.
        Utilisateurs->Courant.IdentUtilisateur = 77;
    }
    void TearDown() override {
        // Parties are removed before the base fixture tears down the component they reference.
        Gestionnaire->Vider();
        Login::TearDown();
    }

    // The reply's class, and the message of the exception order.
    QString EnvoyerOrdre(qint32 ident, qint32 interlocuteur, qint32 valeur = 0) {
        Possede<TOrdreEssai> requete = OrdreEssai(valeur);
        QByteArray synchrone = Ecrire(requete.get(), TFSModeRequete::Instance());
        // Sets to 1 the byte right after the class name's binary text. The last test's order,
        // written without this change, is not answered when refused.
        synchrone[TexteBinaire("TORDREESSAI").size()] = 1;
        return EnvoyerRequete(ident, QStringLiteral("TOrdreEssai"), synchrone, interlocuteur);
    }
    // Sends an order for the given class and party on the last socket, then reads the replies. It
    // returns "N réponses" unless exactly one reply came; otherwise the reply's class, or, for an
    // exception order, its message read as UTF-8.
    QString EnvoyerRequete(qint32 ident, const QString& classe, const QByteArray& requete, qint32 interlocuteur = 8) {
        TypeCorpsEnvoyerOrdreReseau corps;
        // Addressed to the sending connection alone.
        corps.Destination = {ident, GE_Unique};
        corps.NomClasse = classe;
        corps.IdentifiantInterlocuteur = interlocuteur;
        corps.Ordre = requete;
        Envoyer(*Sockets.DernierSocket(), ident, CM_ENVOYER_OrdreReseau, corps.Ecrire());
        const QList<QByteArray> reponses = Recus(*Sockets.DernierSocket(), CM_REPONDRE_OrdreReseau);
        if (reponses.size() != 1) return QStringLiteral("%1 réponses").arg(reponses.size());
        const TypeCorpsRepondreOrdreReseau reponse = TypeCorpsRepondreOrdreReseau::Lire(reponses[0]);
        if (reponse.NomClasse != QLatin1String("TOrdreDeclencherException")) return reponse.NomClasse;
        return QString::fromUtf8(reponse.Ordre.toByteArray());
    }
};

TEST_F(Ordres, BeforeLoginOnlyThePartialUserBaseFetchRunsWhateverTheOwnerSays) {
    // The whole base holds every user's password: before its login a client
    // gets the parameters and profiles and nothing else, even from an owner
    // that lets every order through.
    const QString recuperation = QStringLiteral("TCommandeRecupererBaseUtilisateurs");
    const QString essai = QStringLiteral("TOrdreEssai");
    QByteArray ordreEssai = Ecrire(OrdreEssai(0).get(), TFSModeRequete::Instance());
    // Same byte change as in EnvoyerOrdre.
    ordreEssai[TexteBinaire("TORDREESSAI").size()] = 1;
    const struct {
        const char* Nom;
        QString Classe;
        QByteArray Requete;
        bool Admise;
    } requetes[] = {
        {"the partial fetch", recuperation, RequeteRecupererBase(true), true},
        {"the whole fetch", recuperation, RequeteRecupererBase(false), false},
        {"the partial fetch under another name", essai, RequeteRecupererBase(true), false},
        {"another order", essai, ordreEssai, false},
        {"another order under the fetch's name", recuperation, ordreEssai, false},
    };
    const struct {
        const char* Nom;
        // A null Permission stands for no hook installed.
        THvServeur::TSurTraitementOrdreReseauAutorise Permission;
        bool Permet;
    } proprietaires[] = {
        {"unassigned", nullptr, true},
        {"the owner allows", [](qint32, const QString&, qint32, qint32) { return true; }, true},
        {"the owner refuses", [](qint32, const QString&, qint32, qint32) { return false; }, false},
    };
    // Every owner is tried with every request: 3 × 5 = 15 connections, each new and not logged in.
    for (const auto& p : proprietaires)
        for (const auto& r : requetes) {
            SCOPED_TRACE(std::string(p.Nom) + ", " + r.Nom);
            Composant->SurTraitementOrdreReseauAutorise = p.Permission;
            const qint32 ident = Connecter(GP_Razide, QStringLiteral("LOGIN 5"));
            const QString reponse = EnvoyerRequete(ident, r.Classe, r.Requete);
            // Only the partial fetch under its own class name passes, and only when no hook
            // refuses it: 2 of the 15 cases.
            if (r.Admise && p.Permet)
                EXPECT_EQ(reponse, recuperation);
            else
                EXPECT_TRUE(reponse.contains(" Réponse forcée sur requete non autorisée")) << reponse.toStdString();
        }
    // Once logged in, the owner alone decides.
    Composant->SurTraitementOrdreReseauAutorise = nullptr;
    const qint32 logue = Connecter(GP_Razide, QStringLiteral("LOGIN 5"));
    // A status below DemandeModif counts as granted, here and in the later tests.
    ASSERT_LT(Loguer(logue, 1, DemandeModif).Statut, DemandeModif);
    // The whole fetch, refused before login under every owner, is now answered with its class.
    EXPECT_EQ(EnvoyerRequete(logue, recuperation, RequeteRecupererBase(false)), recuperation);
}

TEST_F(Ordres, ExclusiveModeAskedBeforeLoginIsRefused) {
    const qint32 ident = Connecter(GP_Client, QStringLiteral("LOGIN 5"));
    TypeCorpsValeurModeExclusif demande;
    demande.Valeur = 1;
    Envoyer(*Sockets.DernierSocket(), ident, CM_DEMANDER_MODE_EXCLUSIF, demande.Ecrire());
    const QList<QByteArray> reponses = Recus(*Sockets.DernierSocket(), CM_REPONDRE_DEM_MODE_EXCLUSIF);
    ASSERT_EQ(reponses.size(), 1);
    // The refusal is a reply with value 0, and the server's exclusive mode stays off.
    EXPECT_EQ(TypeCorpsValeurModeExclusif::Lire(reponses[0]).Valeur, 0);
    EXPECT_FALSE(Composant->GetModeExclusif());
}

TEST_F(Ordres, AnOrderRunsAsTheClientsUserAndTheUserIsRestored) {
    struct TCas {
        const char* Nom;
        TypeGenreProcess Genre;
        const char* Login;
        TypeStatutConnection Demande;
        quint32 Utilisateur;
    };
    // In the second and third rows, the guest and a relay logged in as LOGIN 5 both run as user 1,
    // made supervisor in SetUp.
    const TCas cas[] = {{"a user", GP_Client, "LOGIN 5", DemandeModif, 5},
                        {"the guest acts as the supervisor", GP_Client, "INV", DemandeInvite, 1},
                        {"another program acts as the supervisor", GP_Razide, "LOGIN 5", DemandeModif, 1}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const qint32 ident = Connecter(c.Genre, QString::fromUtf8(c.Login));
        ASSERT_LT(Loguer(ident, 1, c.Demande).Statut, DemandeModif);
        // Clears the record before each order, so only this order's changes are compared.
        Utilisateurs->Definis.clear();
        EXPECT_EQ(EnvoyerOrdre(ident, 8), QStringLiteral("TOrdreEssai"));
        // Exactly two changes: first the client's user, then back to 77, the user that was current
        // before.
        EXPECT_EQ(Utilisateurs->Definis, (QList<quint32>{c.Utilisateur, 77}));
    }
}

TEST_F(Ordres, AnOrderForNoPartyHereIsAnsweredThatItCannotBeForwarded) {
    const qint32 ident = Connecter(GP_Client, QStringLiteral("LOGIN 5"));
    Loguer(ident, 1, DemandeModif);
    // Party 99 is not held by the manager.
    EXPECT_TRUE(EnvoyerOrdre(ident, 99).contains(
        "Impossible de retransmettre l'ordre réseau au destinataire approprié (non actif) !"));
    // The owner's permission is asked of a logged-in client's orders too.
    Composant->SurTraitementOrdreReseauAutorise = [](qint32, const QString&, qint32, qint32) { return false; };
    // Party 8 is held here, so this refusal comes from the hook alone.
    EXPECT_TRUE(EnvoyerOrdre(ident, 8).contains(" Réponse forcée sur requete non autorisée"));
}

TEST_F(Ordres, TheServersHostRecordNeverCarriesTheApplicationsName) {
    // The host hook fills in an application name and version 3 for the record sent back.
    Composant->RemplirHost = [](TCommunicationIp&, qint32, TypeEnvoiHostServeur& host) {
        TypeNetVersion version;
        version.NomApplication = TypeChaineCourte255Ansi(QStringLiteral("ZEB"));
        version.NoVersion = 3;
        host.VersionBase.Definir(version);
    };
    Composant->SetIdentProfilServeur(4);
    // A bare connection with no row edits: the host exchange belongs to the handshake that
    // Connecter skips.
    TSocketEssai* socket = Accepter(90);
    TypeEnvoiHostClient host;
    host.Genre = GP_Client;
    host.Host = TypeChaineCourte31Ansi(QStringLiteral("poste"));
    Envoyer(*socket, 0, CM_ENVOYER_HOST, CorpsEnvoyerHost::EcrireClient(host));
    const QList<QByteArray> hosts = Recus(*socket, CM_ENVOYER_HOST);
    ASSERT_EQ(hosts.size(), 1);
    // The reply is the raw host record. Its length must equal the struct's size exactly, and it is
    // copied as bytes into one.
    ASSERT_EQ(hosts[0].size(), qsizetype(sizeof(TypeEnvoiHostServeur)));
    TypeEnvoiHostServeur recu;
    std::memcpy(&recu, hosts[0].constData(), sizeof recu);
    // The name comes back empty while the version number set by the hook is kept.
    EXPECT_EQ(recu.VersionBase.Valeur().NomApplication.ToString(), QString());
    EXPECT_EQ(recu.VersionBase.Valeur().NoVersion, 3u);
    const quint32 profil = recu.IdentProfilServeur;
    EXPECT_EQ(profil, 4u);
}

TEST_F(Ordres, ARequestIsFramedByTheRequestEventsAnOrderIsNot) {
    const qint32 ident = Connecter(GP_Client, QStringLiteral("LOGIN 5"));
    Loguer(ident, 1, DemandeModif);
    QStringList evenements;
    // The hooks log request starts and ends in the order they fire.
    Composant->SurDebutRequete = [&] { evenements << QStringLiteral("début"); };
    Composant->SurFinRequete = [&] { evenements << QStringLiteral("fin"); };
    const struct {
        const char* Classe;
        QByteArray Ordre;
        QStringList Attendus;
    } cas[] = {{"TRequeteEssai", Ecrire(Nouvel<TRequeteEssai>().get(), TFSModeRequete::Instance()),
                {QStringLiteral("début"), QStringLiteral("fin")}},
               {"TOrdreEssai", Ecrire(OrdreEssai(0).get(), TFSModeRequete::Instance()), {}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Classe);
        evenements.clear();
        TypeCorpsEnvoyerOrdreReseau corps;
        corps.Destination = {ident, GE_Unique};
        corps.NomClasse = QString::fromLatin1(c.Classe);
        corps.IdentifiantInterlocuteur = 8;
        corps.Ordre = c.Ordre;
        // No Executer is called, so the events must fire while the frame itself is treated.
        Envoyer(*Sockets.DernierSocket(), ident, CM_ENVOYER_OrdreReseau, corps.Ecrire());
        EXPECT_EQ(evenements, c.Attendus);
    }
}

// The party of the user base's orders on a server: every logged-in client.
class TInterlocuteurClientsLogues : public TInterlocuteurClient {
    ORVO_CLASSE(TInterlocuteurClientsLogues, TInterlocuteurClient)
public:
    using TInterlocuteurClient::TInterlocuteurClient;
    // For any ident, exchanges through this party are addressed to connection 0 with the
    // all-logged-in genre. Broadcasts are therefore expected on every logged-in connection.
    TypeInfosEchange InfosEchange(qint32) override { return {0, GE_TousLogues}; }
};

struct Diffusion : Login {
    // The server holds the reference base (mode 1).
    TServiceEnregistre Reference{CreerRef<TServiceBaseUtilisateursEssai>(1)};
    Ref<TGestionnaireInterlocuteurs> Gestionnaire = CreerRef<TGestionnaireInterlocuteurs>();
    // Socket of the LOGIN 5 connection, logged in during SetUp.
    TSocketEssai* SocketLogue = nullptr;
    // Socket of the LOGIN 6 connection, connected but never logged in.
    TSocketEssai* SocketNonLogue = nullptr;

    const TServiceEnPlace GestionnaireEnPlace{IGestionnaireInterlocuteurs::IID, Gestionnaire.get()};

    void SetUp() override {
        Login::SetUp();
        // Fills the reference base; the cases below read their records from it by ident.
        RemplirBaseUtilisateurs(Reference.Service->Base(), Options());
        // Party 8 addresses its orders to every logged-in client.
        Gestionnaire->Ajouter({8}, CreerRef<TInterlocuteurClientsLogues>(
                                       8, TypeTransport::Tcp, Ref<ICommuniquantReseau>(Composant.get())));
        const qint32 logue = Connecter(GP_Client, QStringLiteral("LOGIN 5"));
        SocketLogue = Sockets.DernierSocket();
        ASSERT_LT(Loguer(logue, 1, DemandeModif).Statut, DemandeModif);
        Connecter(GP_Client, QStringLiteral("LOGIN 6"));
        SocketNonLogue = Sockets.DernierSocket();
    }
    void TearDown() override {
        Gestionnaire->Vider();
        Login::TearDown();
    }
    TBaseXiUtilisateurs& Xi() { return Reference.Service->Base(); }
    // The order a change is expected to travel as.
    template <class TOrdre, class TTable>
    QByteArray Attendu(TTable& table, TypeGenreModif genre, quint32 ident) {
        // The record type is the one Donnees returns, with const and reference stripped. The {}
        // value-initializes it, which is what a deletion's order carries, so a deleted record need
        // not exist in the table.
        std::remove_cvref_t<decltype(table.Donnees(1))> article{};
        if (genre != GM_Suppression) article = table.Donnees(table.NumeroDepuisIdent(ident));
        // Builds the order from the change's genre, ident and record, then writes it in request
        // format to compare with the bytes that were sent.
        const Possede<TOrdre> ordre(Creer<TOrdre>(nullptr, genre, ident, article));
        return Ecrire(ordre.get(), TFSModeRequete::Instance());
    }
};

TEST_F(Diffusion, AChangeOfTheReferenceBaseGoesToTheLoggedInClientsOnly) {
    const struct {
        const char* Nom;
        std::function<QByteArray()> Changer;
        const char* Classe;
    } cas[] = {
        {"a user renamed",
         [&] {
             // The new name is stored before the notice, so the expected order carries it.
             TXiUtilisateur& table = Xi().Utilisateurs();
             TypeUtilisateur utilisateur = table.Donnees(table.NumeroDepuisIdent(5));
             utilisateur.NomUtilisateur = QStringLiteral("Renommé");
             table.Modifier(table.NumeroDepuisIdent(5), utilisateur);
             NotifierChangementUtilisateurs(&table, GM_Modification, 5);
             return Attendu<TOrdreModificationUtilisateur>(table, GM_Modification, 5);
         },
         "TOrdreModificationUtilisateur"},
        {"a group deleted: no record",
         [&] {
             // Only the notice is sent; no record is removed from the table. The expected order
             // carries an empty record.
             NotifierChangementGroupesUtilisateurs(&Xi().Groupes(), GM_Suppression, 3);
             return Attendu<TOrdreModificationGroupeUtilisateurs>(Xi().Groupes(), GM_Suppression, 3);
         },
         "TOrdreModificationGroupeUtilisateurs"},
        {"a profile created",
         [&] {
             NotifierChangementProfilsServeurs(&Xi().Profils(), GM_Creation, 1);
             return Attendu<TOrdreModificationProfilServeur>(Xi().Profils(), GM_Creation, 1);
         },
         "TOrdreModificationProfilServeur"},
        {"an assignment modified: its references as idents",
         [&] {
             NotifierChangementAffectationsUtilisateurs(&Xi().Affectations(), GM_Modification, 2);
             return Attendu<TOrdreModificationAffectationUtilisateur>(Xi().Affectations(), GM_Modification, 2);
         },
         "TOrdreModificationAffectationUtilisateur"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QByteArray attendu = c.Changer();
        // The change and its notice run first, then Executer treats whatever they queued, before
        // the sockets are read.
        Executer();
        const QList<QByteArray> recus = Recus(*SocketLogue, CM_ENVOYER_OrdreReseau);
        ASSERT_EQ(recus.size(), 1);
        const TypeCorpsEnvoyerOrdreReseau corps = TypeCorpsEnvoyerOrdreReseau::Lire(recus[0]);
        EXPECT_EQ(corps.NomClasse, QString::fromLatin1(c.Classe));
        // Addressed to all logged-in connections, as TInterlocuteurClientsLogues gives.
        EXPECT_EQ(corps.Destination.Genre, GE_TousLogues);
        EXPECT_EQ(corps.Ordre.toByteArray(), attendu);
        // The LOGIN 6 connection, never logged in, receives nothing.
        EXPECT_TRUE(Recus(*SocketNonLogue, CM_ENVOYER_OrdreReseau).isEmpty());
    }
}

TEST_F(Diffusion, NothingIsBroadcastFromARelaysCopyOrOfARecordGoneButTheEventFires) {
    QList<quint32> changes;
    Composant->SurChangementUtilisateurs = [&](TypeGenreModif, quint32 ident) { changes << ident; };
    // Ident 999 names no user in the reference base.
    NotifierChangementUtilisateurs(&Xi().Utilisateurs(), GM_Modification, 999);
    // With the fixture's Base service registered in place of the reference, the next notice comes
    // from that table.
    TServiceEnregistre::Enregistrer(Base.Service.get());  // the relay's copy, mode 2
    NotifierChangementUtilisateurs(&Base.Service->Base().Utilisateurs(), GM_Modification, 5);
    // The reference is registered back, so later work and TearDown see it.
    TServiceEnregistre::Enregistrer(Reference.Service.get());
    Executer();
    EXPECT_TRUE(Recus(*SocketLogue, CM_ENVOYER_OrdreReseau).isEmpty());
    // The change event fires for both notices, in order, even though neither was broadcast.
    EXPECT_EQ(changes, (QList<quint32>{999, 5}));
}

TEST_F(Ordres, AChildConnectionsBaseIsToldToItsIntermediaryForNoneOrThePublishedBase) {
    const qint32 parent = Connecter(GP_Razide, QStringLiteral("LOGIN 4"));
    TSocketEssai& socketParent = *Sockets.DernierSocket();
    const qint32 enfant = Connecter(GP_Client, QStringLiteral("LOGIN 5"));
    // The child link is set by hand, which makes the parent's socket the one the notice must
    // reach.
    ModifierClient(enfant, [&](TypeClientIP& client) { client.IdentConnexionParent = parent; });
    const qint32 racine = Connecter(GP_Client, QStringLiteral("LOGIN 6"));
    const struct {
        const char* Nom;
        qint32 Ident;
        TypeGenreBaseDemandee Genre;
        bool Dit;
    } cas[] = {{"child, published base", enfant, GBD_BasePubliee, true},
               {"child, none", enfant, GBD_Nul, true},
               {"child, an archive", enfant, GBD_BaseArchive, false},
               {"top-level connection", racine, GBD_BasePubliee, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The server records the genre and name on the row in every case. Only a child loading the
        // published base, or none, has its parent told.
        Composant->SignalerChargementBase(c.Ident, c.Genre, QStringLiteral("base"));
        Executer();
        EXPECT_EQ(Client(c.Ident).GenreBaseDemandee, c.Genre);
        EXPECT_EQ(Client(c.Ident).StrBaseDemandee, QStringLiteral("base"));
        const QList<QByteArray> recus = Recus(socketParent, CM_ENVOYER_OrdreReseau);
        // For the archive and top-level cases nothing reaches the parent. Each read drains the
        // socket for the next case.
        ASSERT_EQ(recus.size(), c.Dit ? 1 : 0);
        if (!c.Dit) continue;
        const TypeCorpsEnvoyerOrdreReseau corps = TypeCorpsEnvoyerOrdreReseau::Lire(recus[0]);
        // The notice is addressed to the parent's connection, and its body must equal a written
        // TCommandeModificationChargementBase for the child and the genre.
        EXPECT_EQ(corps.Destination.IdentConnexion, parent);
        const Possede<TCommandeModificationChargementBase> attendue(
            Creer<TCommandeModificationChargementBase>(nullptr, enfant, c.Genre));
        EXPECT_EQ(corps.Ordre.toByteArray(), Ecrire(attendue.get(), TFSModeRequete::Instance()));
    }
}

// A large order of a logged-in client that the server does not execute (no
// such party here, or for all) ends as it ends when read whole, from its
// first bytes: never inflated whole. One for a party here is read whole.
// Refused, it is answered unless its head says its sender does not wait.
TEST_F(Ordres, ALargeOrderNotExecutedHereEndsAsWhenReadWholeWithoutBeingInflated) {
    constexpr qsizetype kBombe = 8 * 1024 * 1024;
    const QByteArray zeros(kBombe, '\0');
    // The test order written without the byte change, followed by the zeros: its head marks it as
    // not waiting for an answer.
    const QByteArray asynchrone = Ecrire(OrdreEssai(3).get(), TFSModeRequete::Instance()) + zeros;
    // For example, the broadcast case is bounded and gets no answer. The party-8 case is read
    // whole, so its memory is not checked, and it is answered.
    const struct {
        const char* Nom;
        qint32 Interlocuteur;
        TypeGenreEchange Genre;
        bool Borne;  // what the server holds stays far below the body
        const QByteArray& Ordre;
        bool Repondu;
    } cas[] = {
        {"for no party here", 99, GE_Unique, true, zeros, true},
        {"asynchronous, for no party here", 99, GE_Unique, true, asynchrone, false},
        {"for all", 99, GE_Diffusion, true, zeros, false},
        {"for a party here", 8, GE_Unique, false, zeros, true},
    };
    TCommunicationTcp& tcp = Composant->TcpServeur();
    // The server's streaming hook is saved, so each case can run once without it (read whole) and
    // once with it (offered with its first bytes).
    const TCommunicationTcp::TSurOrdreReseauEnFlux enFlux = tcp.SurOrdreReseauEnFlux;
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Nom);
        // Indexed by flux: 0 for read whole, 1 for streamed.
        QStringList reponses[2];
        for (const bool flux : {false, true}) {
            SCOPED_TRACE(flux ? "offered with its first bytes" : "read whole");
            tcp.SurOrdreReseauEnFlux = flux ? enFlux : nullptr;
            const qint32 ident = Connecter(GP_Client, QStringLiteral("LOGIN 5"));
            Loguer(ident, 1, DemandeModif);
            TypeCorpsEnvoyerOrdreReseau corps;
            corps.Destination = {ident, k.Genre};
            corps.NomClasse = QStringLiteral("TOrdreEssai");
            corps.IdentifiantInterlocuteur = k.Interlocuteur;
            corps.Ordre = k.Ordre;
            const QByteArray trame = Pair.Trame(ident, CM_ENVOYER_OrdreReseau, corps.Ecrire(), k.Genre);
            // kBombe / 64 is 131072 bytes. The frame carrying the 8 MiB body must be smaller than
            // that, so the body does not arrive at its full size.
            ASSERT_LT(trame.size(), kBombe / 64);
            const TMesureTas mesure;
            Sockets.DernierSocket()->Arriver(trame);
            Executer();
            // Memory is checked only when streaming, for a bounded case, and when the heap peak
            // can be measured. The bound, 4 MiB, is half the body.
            if (flux && k.Borne && TMesureTas::PicConnu()) {
                EXPECT_LT(mesure.Pic(), 4 * 1024 * 1024);
            }
            for (const QByteArray& r : Recus(*Sockets.DernierSocket(), CM_REPONDRE_OrdreReseau))
                reponses[flux] << QString::fromUtf8(TypeCorpsRepondreOrdreReseau::Lire(r).Ordre.toByteArray());
        }
        // Streaming must not change what comes back: the same answers, in the same order, as when
        // the body is read whole.
        EXPECT_EQ(reponses[1], reponses[0]);
        // An answered case gets exactly one reply; the others get none.
        EXPECT_EQ(reponses[0].size(), k.Repondu ? 1 : 0);
    }
}

}  // namespace
