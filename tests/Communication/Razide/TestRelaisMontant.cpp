// The relay over fake links, upward: the road of a new outside client, what
// its messages become on the link to the data server, and what happens
// when it leaves.

#include "EssaiRelais.h"

#include "Communication/Messages/CorpsDeconnexion.h"
#include "Communication/Messages/CorpsIdentification.h"
#include "Communication/Messages/CorpsModeExclusif.h"
#include "Communication/Messages/HostsReseau.h"

using namespace essai_ordres;

namespace {

using Relais = EssaiRelais;

// The relay asks the data server for the new client's connection under its own ident kPropre and
// keeps the client waiting. The client's row holds the relay's profile 4 and is not ready, and no
// correspondent is known yet. Only the data server's answer maps the two idents both ways and
// tells the client its ident.
TEST_F(Relais, AnOutsideClientLearnsItsIdentOnlyOnceTheDataServerGaveItsConnection) {
    Serveur->SetIdentProfilServeur(4);
    TSocketEssai* socket = Accepter(20);
    const qint32 n = DernierIdent();
    const QList<TypeMessageTraite> demandes = Recus(*Donnees, CM_DEMANDER_IDENT_CONNEXION);
    ASSERT_EQ(demandes.size(), 1);
    EXPECT_EQ(demandes[0].Infos.IdentConnexion, kPropre);
    // The size is checked before Lire so the fields are read from a body of the expected length.
    // Its content is checked field by field below.
    ASSERT_EQ(demandes[0].Corps.size(), 20);
    const TypeCorpsDemanderIdentConnexion demande = TypeCorpsDemanderIdentConnexion::Lire(demandes[0].Corps);
    EXPECT_EQ(demande.IdentClient, n);
    EXPECT_EQ(TexteAdresse(demande.Adresse.EnSockAddrIn()), QStringLiteral("192.168.1.20"));
    // Nothing reaches the client while its inside connection does not exist.
    EXPECT_TRUE(Recus(*socket, CM_ENVOYER_IDENT_CONNEXION).isEmpty());
    EXPECT_EQ(Ligne(n).IdentProfilServeur, 4u);
    EXPECT_FALSE(Ligne(n).ConnexionPrete);
    EXPECT_EQ(Serveur->IdentCorrespondant(n), 0);

    // The answer arrives on inside connection 61 and names n. That fills n's row, while the
    // relay's own ident stays kPropre as checked next.
    DuServeur(61, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(n, 61));
    EXPECT_EQ(Client->GetIdentConnexion(), kPropre);
    EXPECT_TRUE(Ligne(n).ConnexionPrete);
    EXPECT_EQ(Serveur->IdentCorrespondant(n), 61);
    EXPECT_EQ(Client->IdentCorrespondant(61), n);
    // Ident 0 has no correspondent, so a lookup with 0 gives 0 rather than some client.
    EXPECT_EQ(Client->IdentCorrespondant(0), 0);
    const QList<TypeMessageTraite> idents = Recus(*socket, CM_ENVOYER_IDENT_CONNEXION);
    ASSERT_EQ(idents.size(), 1);
    EXPECT_EQ(idents[0].Infos.IdentConnexion, n);
    EXPECT_EQ(idents[0].Corps, IdentConnexion(0, n));
}

// An intermediary is logged in with genre GP_Razide. Then it announces a child under its own
// number kNumeroEnfant, which makes the relay create a row of its own for the child.
TEST_F(Relais, AChildOfAnOutsideIntermediaryLearnsItsIdentOnlyOnceItsInsideConnectionExists) {
    const TExterieur parent = Relier(22, 63);
    Loguer(parent, QStringLiteral("LOGIN 5"), GP_Razide);
    TypeCorpsDemanderIdentConnexion annonce;
    annonce.IdentClient = kNumeroEnfant;
    Envoyer(*parent.Socket, parent.Ident, CM_DEMANDER_IDENT_CONNEXION, annonce.Ecrire());
    const qint32 enfant = DernierIdent();
    // DernierIdent must now be the child's row, not the parent's. Otherwise every check below
    // would look at the intermediary.
    ASSERT_NE(enfant, parent.Ident);
    // The relay asks the data server for it, under the child's own ident.
    const QList<TypeMessageTraite> demandes = Recus(*Donnees, CM_DEMANDER_IDENT_CONNEXION);
    ASSERT_EQ(demandes.size(), 1);
    EXPECT_EQ(TypeCorpsDemanderIdentConnexion::Lire(demandes[0].Corps).IdentClient, enfant);
    // As for a direct client, the intermediary hears nothing before the data server answers.
    EXPECT_TRUE(Recus(*parent.Socket, CM_ENVOYER_IDENT_CONNEXION).isEmpty());
    EXPECT_EQ(Serveur->IdentCorrespondant(enfant), 0);

    DuServeur(64, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(enfant, 64));
    EXPECT_EQ(Serveur->IdentCorrespondant(enfant), 64);
    EXPECT_TRUE(Ligne(enfant).ConnexionPrete);
    // The intermediary learns it under its own number for the child.
    const QList<TypeMessageTraite> idents = Recus(*parent.Socket, CM_ENVOYER_IDENT_CONNEXION);
    ASSERT_EQ(idents.size(), 1);
    EXPECT_EQ(idents[0].Corps, IdentConnexion(kNumeroEnfant, enfant));
}

// The data server has no inside connection for n (the ident 0 for it): a
// client connected directly is told why and goes; a child's intermediary
// hears it under its own number for the child. Nothing is left waiting.
TEST_F(Relais, AClientTheDataServerHasNoConnectionForIsToldAtOnce) {
    // Pair.Lire reads off the ident request already sent up, so later reads of the data server
    // link see only what follows. The answer names n with inside ident 0.
    TSocketEssai* direct = Accepter(23);
    const qint32 n = DernierIdent();
    Pair.Lire(*Donnees);
    DuServeurSansLiberer(kPropre, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(n, 0));
    const QList<TypeMessageTraite> deconnexions = Recus(*direct, CM_DECONNEXION);
    ASSERT_EQ(deconnexions.size(), 1);
    EXPECT_EQ(TypeCorpsDeconnexion::Lire(deconnexions[0].Corps).Cause, THvServeurRazide::kCauseSansConnexion);
    EXPECT_TRUE(direct->FermeParProprietaire);
    // Executer runs the work left after the close, so the next half of the test starts with
    // nothing pending.
    Executer();

    const TExterieur parent = Relier(24, 65);
    Loguer(parent, QStringLiteral("LOGIN 5"), GP_Razide);
    TypeCorpsDemanderIdentConnexion annonce;
    annonce.IdentClient = kNumeroEnfant;
    Envoyer(*parent.Socket, parent.Ident, CM_DEMANDER_IDENT_CONNEXION, annonce.Ecrire());
    const qint32 enfant = DernierIdent();
    Pair.Lire(*Donnees);
    DuServeur(kPropre, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(enfant, 0));
    const QList<TypeMessageTraite> idents = Recus(*parent.Socket, CM_ENVOYER_IDENT_CONNEXION);
    ASSERT_EQ(idents.size(), 1);
    EXPECT_EQ(idents[0].Corps, IdentConnexion(kNumeroEnfant, 0));
    EXPECT_EQ(Serveur->TcpServeur().ClientsConnectes().NumeroDepuisIdent(enfant), 0u);
    EXPECT_FALSE(parent.Socket->FermeParProprietaire);
    // Nothing goes up for them: the data server holds nothing of theirs.
    EXPECT_TRUE(Recus(*Donnees, CM_DECONNEXION).isEmpty());
}

// The client goes before the data server answers, and the answer then comes anyway. The relay
// finds no row for n, so it tells the data server to drop the inside connection m, with cause
// MDA_Silencieux.
TEST_F(Relais, AClientThatLeavesBeforeItsConnectionExistsLeavesNoRowAndTheDataServerHearsOfIt) {
    // A direct client that closes, and a child whose row goes with its
    // intermediary's.
    const struct {
        const char* Nom;
        bool EstEnfant;
    } cas[] = {{"a direct client", false}, {"an intermediary's child", true}};
    // dernier and interieur rise with each case, so each case uses a fresh address and fresh
    // inside idents. In the child case interieur is first taken by the parent.
    quint8 dernier = 20;
    qint32 interieur = 160;
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Nom);
        TSocketEssai* socket = nullptr;
        if (k.EstEnfant) {
            const TExterieur parent = Relier(++dernier, ++interieur);
            Loguer(parent, QStringLiteral("LOGIN 5"), GP_Razide);
            TypeCorpsDemanderIdentConnexion annonce;
            annonce.IdentClient = kNumeroEnfant;
            Envoyer(*parent.Socket, parent.Ident, CM_DEMANDER_IDENT_CONNEXION, annonce.Ecrire());
            socket = parent.Socket;
        } else {
            socket = Accepter(++dernier);
        }
        const qint32 n = DernierIdent();
        // For a child, closing the intermediary's socket ends the child's row with it. The data
        // server's answer below finds neither.
        socket->FermerParPair();
        Executer();
        Pair.Lire(*Donnees);
        const qint32 m = ++interieur;
        DuServeur(m, CM_ENVOYER_IDENT_CONNEXION, IdentConnexion(n, m));
        TypeClientIP client;
        // No row is created for n by the late answer.
        EXPECT_FALSE(Serveur->LireClientConnecte(n, client));
        const QList<TypeMessageTraite> deconnexions = Recus(*Donnees, CM_DECONNEXION);
        ASSERT_EQ(deconnexions.size(), 1);
        EXPECT_EQ(deconnexions[0].Infos.IdentConnexion, m);
        EXPECT_EQ(TypeCorpsDeconnexion::Lire(deconnexions[0].Corps).Cause, MDA_Silencieux);
    }
}

// A client's host record goes up unchanged under its inside ident 63. A server record comes down
// only to the client mapped to the inside ident it is addressed to. One addressed to kPropre
// changes the relay's profile on both its sides and goes to no client.
TEST_F(Relais, HostRecordsCrossBothWaysAndTheDataServersOwnSetsTheProfile) {
    const TExterieur c = Relier(22, 63);
    TypeEnvoiHostClient host;
    host.Genre = GP_Client;
    host.Host = TypeChaineCourte31Ansi(QStringLiteral("poste"));
    Envoyer(*c.Socket, 0, CM_ENVOYER_HOST, CorpsEnvoyerHost::EcrireClient(host));
    const QList<TypeMessageTraite> montes = Recus(*Donnees, CM_ENVOYER_HOST);
    ASSERT_EQ(montes.size(), 1);
    EXPECT_EQ(montes[0].Infos.IdentConnexion, 63);
    EXPECT_EQ(montes[0].Corps, CorpsEnvoyerHost::EcrireClient(host));

    TypeEnvoiHostServeur serveur;
    serveur.Host = TypeChaineCourte31Ansi(QStringLiteral("donnees"));
    serveur.IdentProfilServeur = 9;
    // Reads off what the client socket already holds, so the Recus below sees only the forwarded
    // record.
    Pair.Lire(*c.Socket);
    DuServeur(63, CM_ENVOYER_HOST, CorpsEnvoyerHost::EcrireServeur(serveur));
    const QList<TypeMessageTraite> descendus = Recus(*c.Socket, CM_ENVOYER_HOST);
    ASSERT_EQ(descendus.size(), 1);
    EXPECT_EQ(descendus[0].Infos.IdentConnexion, c.Ident);
    EXPECT_EQ(descendus[0].Corps, CorpsEnvoyerHost::EcrireServeur(serveur));

    // No client in this test is mapped to inside ident 99, so the record is dropped.
    DuServeur(99, CM_ENVOYER_HOST, CorpsEnvoyerHost::EcrireServeur(serveur));
    EXPECT_TRUE(Pair.Lire(*c.Socket).isEmpty());

    serveur.IdentProfilServeur = 4;
    DuServeur(kPropre, CM_ENVOYER_HOST, CorpsEnvoyerHost::EcrireServeur(serveur));
    EXPECT_EQ(Serveur->GetIdentProfilServeur(), 4u);
    EXPECT_EQ(Client->IdentProfilServeur, 4u);
    EXPECT_TRUE(Recus(*c.Socket, CM_ENVOYER_HOST).isEmpty());
}

// A false version check on the data server's host record takes the link down. The data server is
// told why with MDA_VersionsIncompatibles.
TEST_F(Relais, ADataServerOfAnotherVersionTakesTheLinkDown) {
    Client->OnVerifierVersionServeur = [](const TypeVersion&) { return false; };
    DuServeurSansLiberer(kPropre, CM_ENVOYER_HOST, CorpsEnvoyerHost::EcrireServeur(TypeEnvoiHostServeur{}));
    EXPECT_FALSE(Client->TcpActif());
    const QList<TypeMessageTraite> deconnexions = Recus(*Donnees, CM_DECONNEXION);
    ASSERT_EQ(deconnexions.size(), 1);
    EXPECT_EQ(TypeCorpsDeconnexion::Lire(deconnexions[0].Corps).Cause, MDA_VersionsIncompatibles);
}

// Identification, authentication, login and its cancellation, exclusive-mode
// requests: each goes up unchanged, to the client's inside ident.
TEST_F(Relais, TheHandshakeAndRequestsGoUpUnchangedToTheInsideIdent) {
    const TExterieur c = Relier(23, 64);
    Loguer(c);  // the exclusive-mode requests go up once logged in
    TypeCorpsQuitterModeExclusif quitter;
    quitter.Valeur = 1;
    quitter.SecondeValeur = 2;
    TypeCorpsValeurModeExclusif exclusif;
    exclusif.Valeur = 1;
    struct TCas {
        const char* Nom;
        quint32 Ordre;
        QByteArray Corps;
    };
    const TCas cas[] = {
        {"identification", CM_DEMANDER_IDENTIFICATION, QByteArray(73, 'i')},
        {"authentication", CM_DEMANDER_AUTHENTIFICATION, QByteArray(104, 'a')},
        {"exclusive mode", CM_DEMANDER_MODE_EXCLUSIF, exclusif.Ecrire()},
        {"leaving the exclusive mode", CM_QUITTER_MODE_EXCLUSIF, quitter.Ecrire()},
    };
    // c's socket and the data server link are shared by all cases. Each case reads its own message
    // off before the next is sent.
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        Envoyer(*c.Socket, 0, k.Ordre, k.Corps);
        const QList<TypeMessageTraite> montes = Recus(*Donnees, k.Ordre);
        ASSERT_EQ(montes.size(), 1);
        // The frame was sent with ident 0 and arrives under c's inside ident 64.
        EXPECT_EQ(montes[0].Infos.IdentConnexion, 64);
        EXPECT_EQ(montes[0].Corps, k.Corps);
    }
}

// The login's profile 77 is replaced by the relay's profile 4, while its status DemandeConsult
// passes unchanged. The row stays NonAutorise and the client gets no reply until the data server
// answers.
TEST_F(Relais, ALoginGoesUpUnderTheRelaysOwnProfileAndItsCancellationFollows) {
    Serveur->SetIdentProfilServeur(4);
    const TExterieur c = Relier(24, 65);
    TypeCorpsDemanderLogin demande;
    demande.IdentProfilServeur = 77;
    demande.Statut = DemandeConsult;
    Envoyer(*c.Socket, 0, CM_DEMANDER_LOGIN, demande.Ecrire());
    const QList<TypeMessageTraite> logins = Recus(*Donnees, CM_DEMANDER_LOGIN);
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].Infos.IdentConnexion, 65);
    const TypeCorpsDemanderLogin monte = TypeCorpsDemanderLogin::Lire(logins[0].Corps);
    EXPECT_EQ(monte.IdentProfilServeur, 4u);
    EXPECT_EQ(monte.Statut, DemandeConsult);
    EXPECT_EQ(Ligne(c.Ident).Statut, NonAutorise);
    EXPECT_TRUE(Recus(*c.Socket, CM_REPONDRE_LOGIN).isEmpty());

    // Once logged in, a cancellation sets the row back to NonAutorise at once and still goes up
    // under 65.
    Loguer(c);
    Envoyer(*c.Socket, 0, CM_ANNULER_LOGIN);
    EXPECT_EQ(Ligne(c.Ident).Statut, NonAutorise);
    const QList<TypeMessageTraite> annulations = Recus(*Donnees, CM_ANNULER_LOGIN);
    ASSERT_EQ(annulations.size(), 1);
    EXPECT_EQ(annulations[0].Infos.IdentConnexion, 65);
}

// Before its inside ident exists, a client's message would leave as the
// relay's own: it is dropped and scored instead.
TEST_F(Relais, MessagesBeforeTheInsideIdentNeverReachTheDataServer) {
    // The relay's own ident request is read off first. The loop can then require the link to stay
    // empty after each message.
    TSocketEssai* socket = Accepter(25);
    Pair.Lire(*Donnees);
    TypeCorpsDemanderLogin login;
    login.Statut = DemandeModif;
    TypeCorpsValeurModeExclusif exclusif;
    const std::pair<quint32, QByteArray> messages[] = {{CM_DEMANDER_IDENTIFICATION, QByteArray(73, 'i')},
                                                       {CM_DEMANDER_AUTHENTIFICATION, QByteArray(104, 'a')},
                                                       {CM_DEMANDER_LOGIN, login.Ecrire()},
                                                       {CM_DEMANDER_MODE_EXCLUSIF, exclusif.Ecrire()}};
    for (const auto& [ordre, corps] : messages) {
        SCOPED_TRACE(ordre);
        // Each refused message must raise the score of address 25 above its value just before.
        const quint32 avant = Points(25);
        Envoyer(*socket, 0, ordre, corps);
        EXPECT_TRUE(Pair.Lire(*Donnees).isEmpty());
        EXPECT_GT(Points(25), avant);
    }
}

// Builds a request addressed to one ident only (GE_Unique). It uses special rights 3 and
// interlocutor 8, which the next test checks on arrival.
QByteArray RequeteOrdre(qint32 ident, const QString& classe, const QByteArray& ordre) {
    TypeCorpsEnvoyerOrdreReseau corps;
    corps.Destination = {ident, GE_Unique};
    corps.NomClasse = classe;
    corps.AutorisationsSpeciales = 3;
    corps.IdentifiantInterlocuteur = 8;
    corps.Ordre = ordre;
    return corps.Ecrire();
}

QByteArray RequeteOrdreEssai(qint32 ident) {
    // The static is built on the first call and shared by every later one. So every request
    // carries the same order bytes and differs only in its destination, which test 730 relies on
    // when it rebuilds the request to compare.
    static const QByteArray ordre = [] {
        Possede<TOrdreEssai> requete = OrdreEssai(4);
        QByteArray octets = Ecrire(requete.get(), TFSModeRequete::Instance());
        octets[TexteBinaire("TORDREESSAI").size()] = 1;  // synchronous
        return octets;
    }();
    return RequeteOrdre(ident, QStringLiteral("TOrdreEssai"), ordre);
}

// The whole user base holds every password: before its login a client's
// orders stop here, but the partial fetch, and so do its exclusive-mode
// requests (refused here).
TEST_F(Relais, BeforeLoginOnlyThePartialUserBaseFetchGoesUp) {
    const TExterieur c = Relier(32, 72);
    TypeCorpsValeurModeExclusif exclusif;
    exclusif.Valeur = 1;
    // Before login, an exclusive-mode request is answered here with value 0 and nothing goes up.
    Envoyer(*c.Socket, 0, CM_DEMANDER_MODE_EXCLUSIF, exclusif.Ecrire());
    const QList<TypeMessageTraite> refus = Recus(*c.Socket, CM_REPONDRE_DEM_MODE_EXCLUSIF);
    ASSERT_EQ(refus.size(), 1);
    EXPECT_EQ(TypeCorpsValeurModeExclusif::Lire(refus[0].Corps).Valeur, 0);
    EXPECT_TRUE(Pair.Lire(*Donnees).isEmpty());

    const QString recuperation = QStringLiteral("TCommandeRecupererBaseUtilisateurs");
    const struct {
        const char* Nom;
        bool Logue;
        QByteArray Corps;
        bool Monte;
    } cas[] = {
        {"the partial fetch", false, RequeteOrdre(c.Ident, recuperation, RequeteRecupererBase(true)), true},
        {"the whole fetch", false, RequeteOrdre(c.Ident, recuperation, RequeteRecupererBase(false)), false},
        {"another order", false, RequeteOrdreEssai(c.Ident), false},
        {"the whole fetch once logged in", true, RequeteOrdre(c.Ident, recuperation, RequeteRecupererBase(false)), true},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.Nom);
        if (k.Logue) Loguer(c);
        Envoyer(*c.Socket, 0, CM_ENVOYER_OrdreReseau, k.Corps);
        const QList<TypeMessageTraite> montes = Recus(*Donnees, CM_ENVOYER_OrdreReseau);
        EXPECT_EQ(montes.size(), k.Monte ? 1 : 0);
        const QList<TypeMessageTraite> reponses = Recus(*c.Socket, CM_REPONDRE_OrdreReseau);
        // A refused order gets exactly one forced reply. An order that goes up gets no reply from
        // the relay itself.
        ASSERT_EQ(reponses.size(), k.Monte ? 0 : 1);
        if (!k.Monte) {
            EXPECT_TRUE(QString::fromUtf8(TypeCorpsRepondreOrdreReseau::Lire(reponses[0].Corps).Ordre.toByteArray())
                                .contains(" Réponse forcée sur requete non autorisée"));
        }
    }
}

TEST_F(Relais, AnOrderForTheDataServerGoesUpUnchanged) {
    const TExterieur c = Relier(26, 66);
    Loguer(c);
    // Logged in, the order goes up without any reply from the relay.
    Envoyer(*c.Socket, 0, CM_ENVOYER_OrdreReseau, RequeteOrdreEssai(c.Ident));
    EXPECT_TRUE(Recus(*c.Socket, CM_REPONDRE_OrdreReseau).isEmpty());
    const QList<TypeMessageTraite> ordres = Recus(*Donnees, CM_ENVOYER_OrdreReseau);
    ASSERT_EQ(ordres.size(), 1);
    EXPECT_EQ(ordres[0].Infos.IdentConnexion, 66);
    const TypeCorpsEnvoyerOrdreReseau monte = TypeCorpsEnvoyerOrdreReseau::Lire(ordres[0].Corps);
    const QByteArray requete = RequeteOrdreEssai(c.Ident);
    const TypeCorpsEnvoyerOrdreReseau envoye = TypeCorpsEnvoyerOrdreReseau::Lire(requete);
    EXPECT_EQ(monte.NomClasse, QStringLiteral("TOrdreEssai"));
    EXPECT_EQ(monte.AutorisationsSpeciales, 3);
    EXPECT_EQ(monte.IdentifiantInterlocuteur, 8);
    // The order bytes reach the data server as the client wrote them.
    EXPECT_EQ(monte.Ordre.toByteArray(), envoye.Ordre.toByteArray());
}

TEST_F(Relais, AnOrderWhileTheDataServerLinkIsDownIsAnsweredThatItCannotBeForwarded) {
    const TExterieur c = Relier(27, 67);
    Loguer(c);
    // Only the link to the data server goes down; the assert checks the relay still serves outside
    // clients.
    Client->Tcp()->Desactiver(MDA_Aucun, true);
    ASSERT_TRUE(Serveur->TcpActif());
    Envoyer(*c.Socket, 0, CM_ENVOYER_OrdreReseau, RequeteOrdreEssai(c.Ident));
    const QList<TypeMessageTraite> reponses = Recus(*c.Socket, CM_REPONDRE_OrdreReseau);
    ASSERT_EQ(reponses.size(), 1);
    const TypeCorpsRepondreOrdreReseau reponse = TypeCorpsRepondreOrdreReseau::Lire(reponses[0].Corps);
    // The refusal comes back as an exception order whose text says the order could not be
    // forwarded.
    EXPECT_EQ(reponse.NomClasse, QStringLiteral("TOrdreDeclencherException"));
    EXPECT_TRUE(QString::fromUtf8(reponse.Ordre.toByteArray())
                    .contains("Impossible de retransmettre l'ordre réseau au destinataire approprié (non actif) !"));
}

TEST_F(Relais, AClientLeavingIsToldToTheDataServer) {
    const TExterieur direct = Relier(28, 68);
    const TExterieur parent = Relier(29, 69);
    // The child has no socket of its own and uses its parent's.
    const TExterieur enfant = Enfant(parent, 70);
    Pair.Lire(*Donnees);
    TypeCorpsDeconnexion deconnexion;
    deconnexion.Cause = MDA_Aucun;
    struct TCas {
        const char* Nom;
        TExterieur Client;
        bool SocketFerme;
    };
    // The child's socket stays open because it is the intermediary's. The direct client's socket
    // is closed by the relay.
    const TCas cas[] = {{"a child connection", enfant, false}, {"a direct connection", direct, true}};
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Nom);
        // Processed, and its close delivered, before the socket is freed.
        k.Client.Socket->Arriver(Pair.Trame(k.Client.Ident, CM_DECONNEXION, deconnexion.Ecrire()));
        // One reception pass, then socket events are delivered. This shows the close state before
        // Executer frees anything.
        Serveur->Tcp()->TraiterReceptionsPostees();
        Sockets.Livrer();
        EXPECT_EQ(k.Client.Socket->FermeParProprietaire, k.SocketFerme);
        // The relay does not echo the disconnection back to the client that sent it.
        EXPECT_TRUE(Recus(*k.Client.Socket, CM_DECONNEXION).isEmpty());
        Executer();
        TypeClientIP client;
        EXPECT_FALSE(Serveur->LireClientConnecte(k.Client.Ident, client));
        const QList<TypeMessageTraite> montes = Recus(*Donnees, CM_DECONNEXION);
        ASSERT_EQ(montes.size(), 1);
        EXPECT_EQ(montes[0].Infos.IdentConnexion, k.Client.Interieur);
        // Whatever cause the client gave (MDA_Aucun), the data server is told with MDA_Silencieux
        // under the client's inside ident.
        EXPECT_EQ(TypeCorpsDeconnexion::Lire(montes[0].Corps).Cause, MDA_Silencieux);
    }
    // The child leaving removes only the child's row. The intermediary's row stays.
    TypeClientIP reste;
    EXPECT_TRUE(Serveur->LireClientConnecte(parent.Ident, reste));
}

}  // namespace
