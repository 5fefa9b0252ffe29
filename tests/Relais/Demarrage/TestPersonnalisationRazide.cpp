// Every state of the start-up and its move, through the headless windows
// and a client half that notes what it is asked; the message-box rule; the
// service's command line; the automatic reconnection; the fetch, password
// and putting-in-service failures.

#include "EssaiDemarrage.h"

using namespace EssaiDemarrage;

namespace {

// Window calls for showing the client window: restore the application, hide the main window, show
// the client window, hide the dialog. The start and the connection step both make these.
const QStringList kClientAffiche{"Application.Restaurer", "Principale.Masquer", "Client.Afficher",
                                 "DialogueConnexion.Masquer"};
// The main window shown greyed with the client window hidden, while the users are fetched or the
// login sent; each case appends its dialog calls.
const QStringList kPrincipaleGrisee{"Principale.Activer(0)", "Principale.Afficher", "Client.Masquer"};
// The main window shown and enabled with the dialog hidden, once the login is granted.
const QStringList kPrincipaleActive{"Principale.Activer(1)", "Principale.Afficher", "Client.Masquer",
                                    "DialogueConnexion.Masquer"};

// One row per starting state: service mode or not, an optional preparation, then the state
// expected after a single pass and the exact window and client calls it made.
TEST_F(Demarrage, ChaqueEtatEtSonPas) {
    const QString motDePasse = MotDePasseChiffre(QStringLiteral("secret"));
    const struct {
        const char* Cas;
        TypeEtatRazide Etat;
        bool EnService;
        std::function<void(Demarrage&)> Preparer;
        TypeEtatRazide Suivant;
        QStringList FenetresAttendues;
        QStringList ClientAttendu;
    } cas[] = {
        {"start, UDP search", ER_Debut, false, {}, ER_AttenteServeur, kClientAffiche,
         {"AfficherMessageEnAttente", "Desactiver(1,3,0)", "Activer(1)"}},
        {"start, waiting for the server's call", ER_Debut, false,
         [](Demarrage& d) { d.Echanges.ModeConnexionTcp = 1; }, ER_AttenteServeur, kClientAffiche,
         {"AfficherMessageEnAttente", "Desactiver(1,3,0)", "Activer(2)"}},
        {"start, another connection mode activates nothing", ER_Debut, false,
         [](Demarrage& d) { d.Echanges.ModeConnexionTcp = 2; }, ER_AttenteServeur, kClientAffiche,
         {"AfficherMessageEnAttente", "Desactiver(1,3,0)"}},
        {"waiting for a choice in the connection window", ER_AttenteServeur, false, {}, ER_AttenteServeur, {}, {}},
        {"a service takes its server from the command line", ER_AttenteServeur, true, {}, ER_Connexion, {}, {}},
        {"connection", ER_Connexion, false,
         [](Demarrage& d) {
             // The connection step sends this address and port, logged as
             // "ConnecterA(serveur:49501)".
             d.Infos->SetAdresseServeur(QStringLiteral("serveur"));
             d.Infos->SetPortServeur(QStringLiteral("49501"));
         },
         ER_ConnexionEnCours, kClientAffiche, {"ConnecterA(serveur:49501)"}},
        {"host record, the login dialog asked", ER_HoteRecu, false, {}, ER_SaisieIdentification,
         kPrincipaleGrisee + QStringList{"DialogueConnexion.Activer(1)", "DialogueConnexion.Afficher"},
         {"RecupererBaseUtilisateurs"}},
        {"host record, automatic reconnection sends the last identities", ER_HoteRecu, false,
         [](Demarrage& d) { d.Infos->SetReconnexionAutomatique(true); }, ER_EnvoiLogin, kPrincipaleGrisee,
         {"RecupererBaseUtilisateurs"}},
        {"host record, a service logs in as the guest", ER_HoteRecu, true, {}, ER_EnvoiLogin, {},
         {"RecupererBaseUtilisateurs", "StatutDemande(7)"}},
        {"login sent, the dialog greyed", ER_EnvoiLogin, false, {}, ER_AttenteReponseLogin,
         kPrincipaleGrisee + QStringList{"DialogueConnexion.Activer(0)", "DialogueConnexion.Afficher"},
         {"StatutDemande(7)", "DemanderIdentification"}},
        {"login sent by a service", ER_EnvoiLogin, true, {}, ER_AttenteReponseLogin, kPrincipaleGrisee,
         {"StatutDemande(7)", "DemanderIdentification"}},
        {"logged in, put in service next", ER_Identifie, false, {}, ER_MiseEnService, kPrincipaleActive, {}},
        {"logged in, automatic putting in service off", ER_Identifie, false,
         [](Demarrage& d) { d.Infos->SetMiseEnServiceAutomatique(false); }, ER_EnService, kPrincipaleActive, {}},
        {"put in service", ER_MiseEnService, false, {}, ER_EnService, kPrincipaleActive, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        // A fresh application and machine for each row; Infos survives Recommencer, so its two
        // flags are set back to their defaults.
        Recommencer();
        Echanges = {};
        Infos->SetReconnexionAutomatique(false);
        Infos->SetMiseEnServiceAutomatique(true);
        if (c.EnService)
            Service(motDePasse);
        else
            LigneDeCommande({});
        if (c.Preparer) c.Preparer(*this);
        // Cleared after the preparation so that only the pass's own calls are compared.
        Oublier();
        Machine->SetEtat(c.Etat);
        const bool fait = Etape();
        EXPECT_EQ(Machine->GetEtat(), c.Suivant);
        EXPECT_EQ(fait, c.Suivant == c.Etat);  // each move asks for the next pass at once
        EXPECT_EQ(Fenetres->Appels(), c.FenetresAttendues);
        EXPECT_EQ(Echanges.Appels, c.ClientAttendu);
    }
}

TEST_F(Demarrage, ChaqueEvenementMeneASonEtat) {
    // Signaler moves the state at once, with no pass; from ER_AttenteReponseLogin a login to redo
    // returns to ER_HoteRecu, and both kinds of lost link return to the start.
    const std::pair<TypeEvenementDemarrage, TypeEtatRazide> cas[] = {
        {ED_ServeurDonne, ER_Connexion},  {ED_LienEtabli, ER_Connecte},       {ED_HoteRecu, ER_HoteRecu},
        {ED_LoginAccepte, ER_Identifie}, {ED_LoginARefaire, ER_HoteRecu}, {ED_LienPerdu, ER_Debut},
        {ED_LienPerduSansCause, ER_Debut},
    };
    for (const auto& [evenement, etat] : cas) {
        SCOPED_TRACE(int(evenement));
        Machine->SetEtat(ER_AttenteReponseLogin);
        Machine->Signaler(evenement);
        EXPECT_EQ(Machine->GetEtat(), etat);
    }
}

// In each waiting state a pass reports done and makes no call; the publication is never started.
TEST_F(Demarrage, LesEtatsDAttenteNeFontRien) {
    for (const TypeEtatRazide etat :
         {ER_ConnexionEnCours, ER_Connecte, ER_SaisieIdentification, ER_AttenteReponseLogin, ER_EnService}) {
        SCOPED_TRACE(int(etat));
        Machine->SetEtat(etat);
        EXPECT_TRUE(Etape());
        EXPECT_EQ(Machine->GetEtat(), etat);
        EXPECT_TRUE(Fenetres->Appels().isEmpty());
        EXPECT_TRUE(Echanges.Appels.isEmpty());
    }
    EXPECT_EQ(Publication->Demarrages, 0);
}

// While a message box is shown, only ER_Debut still moves; every other state holds and makes no
// call.
TEST_F(Demarrage, UneBoiteDeMessageSuspendTousLesPasSaufLePremier) {
    for (int etat = ER_Debut; etat <= ER_EnService; ++etat) {
        SCOPED_TRACE(etat);
        Machine->SetEtat(TypeEtatRazide(etat));
        // A box that closes itself after 5000 ms, as the clock moves at the end of each round.
        Ui->AfficherMessageAvecDelai(QStringLiteral("Connexion perdue"), {}, 5000, 8, 3);
        Oublier();
        Etape();
        if (etat == ER_Debut) {
            EXPECT_EQ(Machine->GetEtat(), ER_AttenteServeur);
            EXPECT_EQ(Fenetres->Appels(), kClientAffiche);
        } else {
            EXPECT_EQ(Machine->GetEtat(), etat);
            EXPECT_TRUE(Fenetres->Appels().isEmpty());
            EXPECT_TRUE(Echanges.Appels.isEmpty());
        }
        Horloge.Avancer(5000);  // the box closes itself
    }
    // With the last box closed, ER_Identifie moves again, so the hold has been lifted.
    Machine->SetEtat(ER_Identifie);
    Etape();
    EXPECT_EQ(Machine->GetEtat(), ER_MiseEnService);
}

TEST_F(Demarrage, ServiceDeLaLigneDeCommandeJusquEnService) {
    // A service: the server, port and password come from the command line, with no dialog.
    Service(MotDePasseChiffre(QStringLiteral("secret")));
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_ConnexionEnCours);
    EXPECT_EQ(Infos->GetAdresseServeur(), QStringLiteral("H"));
    EXPECT_EQ(Infos->GetPortServeur(), QStringLiteral("49500"));
    EXPECT_TRUE(Echanges.Appels.contains(QStringLiteral("ConnecterA(H:49500)")));
    // The client module: TCP up, then the host record.
    Machine->SetEtat(ER_Connecte);
    // ER_Connecte is a waiting state, so one pass reports done.
    EXPECT_TRUE(Etape());
    Machine->SetEtat(ER_HoteRecu);
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteReponseLogin);
    // The service logs in as guest "INV" with no password, and as extended user "SPR" with the
    // decrypted password upper-cased.
    EXPECT_EQ(Echanges.Identites, (QStringList{"INV", "", "SPR", "SECRET"}));
    // The service identity is set once, for this login.
    EXPECT_EQ(Application->IdentitesDefinies, 1);
    // The login granted.
    Machine->SetEtat(ER_Identifie);
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_EnService);
    EXPECT_TRUE(Publication->EnService);
    // In service, and the application neither fails nor ends.
    EXPECT_EQ(Application->CodeSortie(), kSortieNormale);
    EXPECT_FALSE(Application->Plateforme().Terminated());
    // The link lost: it starts again by itself.
    Machine->SetEtat(ER_Debut);
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_ConnexionEnCours);
}

// The dialog's defaults: no title, and the fixed user "SPR" that cannot be changed.
TEST_F(Demarrage, LeDialogueDeConnexion) {
    QString titre = QStringLiteral("x");
    QString utilisateur;
    bool modifiable = true;
    Machine->GetIdentiteParDefaut(titre, utilisateur, modifiable);
    EXPECT_EQ(titre, QString());
    EXPECT_EQ(utilisateur, QStringLiteral("SPR"));
    EXPECT_FALSE(modifiable);

    Machine->SetEtat(ER_SaisieIdentification);
    // From the entry state, Connecter moves at once to ER_EnvoiLogin; the check below shows the
    // user and password upper-cased when sent.
    Machine->Connecter(QStringLiteral("spr"), QStringLiteral("motdepasse"));
    EXPECT_EQ(Machine->GetEtat(), ER_EnvoiLogin);
    Etape();
    EXPECT_EQ(Echanges.Identites, (QStringList{"INV", "", "SPR", "MOTDEPASSE"}));
    EXPECT_EQ(Application->IdentitesDefinies, 1);

    Machine->SetEtat(ER_SaisieIdentification);
    // Cancelling the dialog restarts the connection from the beginning.
    Machine->Annuler();
    EXPECT_EQ(Machine->GetEtat(), ER_Debut);

    // Freed at finalisation: no step shows it again.
    Machine->LibererDialogueConnexion();
    Machine->LibererDialogueConnexion();
    Oublier();
    Machine->SetEtat(ER_Debut);
    Etape();
    Machine->SetEtat(ER_HoteRecu);
    Etape();
    EXPECT_FALSE(Fenetres->Appels().join(u' ').contains(QStringLiteral("DialogueConnexion")));
    // The machine still reaches the entry state, though no dialog call is made.
    EXPECT_EQ(Machine->GetEtat(), ER_SaisieIdentification);
}

TEST_F(Demarrage, ReconnexionAutomatique) {
    // The data server's administrator disconnected the relay before a restart.
    Infos->SetMiseEnServiceAutomatique(false);
    Infos->SetReconnexionAutomatique(true);
    Infos->SetAdresseServeur(QStringLiteral("serveur"));
    Infos->SetPortServeur(QStringLiteral("49500"));
    Machine->SetEtat(ER_Debut);
    Derouler();
    ASSERT_EQ(Machine->GetEtat(), ER_AttenteServeur);
    // Only while waiting for a server.
    Machine->SetEtat(ER_Connecte);
    // VerifierReconnexion acts only from ER_AttenteServeur; from ER_Connecte nothing moves.
    Machine->VerifierReconnexion();
    EXPECT_EQ(Machine->GetEtat(), ER_Connecte);
    Machine->SetEtat(ER_AttenteServeur);
    Machine->VerifierReconnexion();
    EXPECT_EQ(Machine->GetEtat(), ER_Connexion);  // the first attempt at once
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_ConnexionEnCours);
    // Refused: back to the start, the next attempt waits 0.2 minute.
    Machine->SetEtat(ER_Debut);
    Derouler();
    // The attempt just made is within the 0.2-minute gap, so nothing moves.
    Machine->VerifierReconnexion();
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteServeur);
    // 12000 ms is the 0.2-minute gap: the second attempt is now allowed.
    Horloge.Avancer(12000);
    Machine->VerifierReconnexion();
    EXPECT_EQ(Machine->GetEtat(), ER_Connexion);
    Derouler();
    // The host record: the previous identities again, without the dialog.
    Machine->Connecter(QStringLiteral("SPR"), QStringLiteral("mdp"));
    Machine->SetEtat(ER_HoteRecu);
    Oublier();
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteReponseLogin);
    // Sending the kept login switches the automatic reconnection off.
    EXPECT_FALSE(Infos->EstReconnexionAutomatique());
    EXPECT_FALSE(Fenetres->EstVisible(FR_DialogueConnexion) && Fenetres->EstActive(FR_DialogueConnexion));
    EXPECT_EQ(Echanges.Identites, (QStringList{"INV", "", "SPR", "MDP"}));
    // Switched on again, it put the relay in service.
    Machine->SetEtat(ER_Identifie);
    Derouler();
    EXPECT_TRUE(Publication->EnService);
    // Abandoned 30 minutes after the disconnection.
    Infos->SetReconnexionAutomatique(true);
    Machine->SetEtat(ER_AttenteServeur);
    // 30 minutes and 1 ms after reconnection was switched on just above: past the maximum, so the
    // check stays put and switches reconnection off.
    Horloge.Avancer(30 * 60000 + 1);
    Machine->VerifierReconnexion();
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteServeur);
    EXPECT_FALSE(Infos->EstReconnexionAutomatique());
}

// The data server suspended the relay (the client module then switches the
// automatic reconnection on): nothing is tried before the suspension ends,
// then the relay connects again by itself.
TEST_F(Demarrage, ApresUneSuspensionLeRelaisRevientSeul) {
    Infos->SetAdresseServeur(QStringLiteral("serveur"));
    Infos->SetPortServeur(QStringLiteral("49500"));
    // The suspension ends 2 minutes after the clock's present time.
    Suspendre(2 * 60000);
    Infos->SetReconnexionAutomatique(true);
    Machine->SetEtat(ER_Debut);
    Derouler();
    ASSERT_EQ(Machine->GetEtat(), ER_AttenteServeur);
    Machine->VerifierReconnexion();
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteServeur);
    // One second before the suspension ends no attempt is made; 2000 ms more passes its end, and
    // exactly one ConnecterA shows that nothing was tried earlier.
    Minuteurs.Avancer(2 * 60000 - 1000);
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_AttenteServeur);
    Minuteurs.Avancer(2000);
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_ConnexionEnCours);
    EXPECT_EQ(Echanges.Appels.filter(QStringLiteral("ConnecterA")).size(), 1);
}

// The data server cuts a link left without a login, and gives no cause:
// while the dialog waits for the password, the dialog stays and nothing is
// shown; the password given (or given as the cut came, its login lost), a
// fresh link carries the login.
TEST_F(Demarrage, UnLienCoupePendantLeMotDePasseEstRouvertQuandIlEstDonne) {
    // Each case reaches a cut with no cause from the dialog waiting for the password; both must
    // end on a fresh link carrying the same login.
    const struct {
        const char* Cas;
        std::function<void(Demarrage&)> Couper;  // from the dialog waiting for the password
    } cas[] = {
        {"cut while the password waits",
         [](Demarrage& d) {
             d.Oublier();
             d.Machine->Signaler(ED_LienPerduSansCause);
             d.Machine->Signaler(ED_LienPerduSansCause);  // the deactivation, then the disconnection
             EXPECT_TRUE(d.Etape());
             EXPECT_EQ(d.Machine->GetEtat(), ER_SaisieIdentification);
             // The dialog stays shown and enabled through the cut.
             EXPECT_TRUE(d.Fenetres->EstVisible(FR_DialogueConnexion) && d.Fenetres->EstActive(FR_DialogueConnexion));
             EXPECT_TRUE(d.Fenetres->Appels().isEmpty());
             d.Machine->Connecter(QStringLiteral("SPR"), QStringLiteral("mdp"));
         }},
        {"cut as the password is given",
         [](Demarrage& d) {
             d.Machine->Connecter(QStringLiteral("SPR"), QStringLiteral("mdp"));
             d.Derouler();
             ASSERT_EQ(d.Machine->GetEtat(), ER_AttenteReponseLogin);
             d.Oublier();
             d.Machine->Signaler(ED_LienPerduSansCause);
             d.Machine->Signaler(ED_LienPerduSansCause);
         }},
    };
    Infos->SetAdresseServeur(QStringLiteral("serveur"));
    Infos->SetPortServeur(QStringLiteral("49500"));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        // Cleared so that each case shows the relay put back in service.
        Publication->EnService = false;
        Machine->SetEtat(ER_HoteRecu);
        Derouler();
        ASSERT_EQ(Machine->GetEtat(), ER_SaisieIdentification);
        c.Couper(*this);
        // Both cases end on ER_Connexion: a fresh link is to be opened for the login already
        // given.
        EXPECT_EQ(Machine->GetEtat(), ER_Connexion);
        // The client module was asked to forget its waiting message.
        EXPECT_TRUE(Echanges.Appels.contains(QStringLiteral("OublierMessageEnAttente")));
        Oublier();
        Derouler();
        EXPECT_EQ(Machine->GetEtat(), ER_ConnexionEnCours);
        // The windows as while the login runs: no connection window.
        EXPECT_EQ(Fenetres->Appels(),
                  (kPrincipaleGrisee + QStringList{"DialogueConnexion.Activer(0)", "DialogueConnexion.Afficher"}));
        // Only the connection to the server kept in Infos: no search and no client window.
        EXPECT_EQ(Echanges.Appels, QStringList{"ConnecterA(serveur:49500)"});
        Machine->Signaler(ED_LienEtabli);
        Machine->Signaler(ED_HoteRecu);
        Oublier();
        Derouler();
        EXPECT_EQ(Machine->GetEtat(), ER_AttenteReponseLogin);
        EXPECT_EQ(Echanges.Appels,
                  (QStringList{"RecupererBaseUtilisateurs", "StatutDemande(7)", "DemanderIdentification"}));
        // The same identities are sent on the new link, without asking for them again.
        EXPECT_EQ(Echanges.Identites, (QStringList{"INV", "", "SPR", "MDP"}));
        EXPECT_FALSE(Fenetres->EstActive(FR_DialogueConnexion));
        Machine->Signaler(ED_LoginAccepte);
        Derouler();
        EXPECT_EQ(Machine->GetEtat(), ER_EnService);
        EXPECT_TRUE(Publication->EnService);
    }
}

// Otherwise a lost link restarts, its message shown and the dialog hidden.
TEST_F(Demarrage, UnLienPerduAutrementRevientAuDebut) {
    // Gives the password and runs passes until the login's answer is awaited.
    const auto connecter = [](Demarrage& d) {
        d.Machine->Connecter(QStringLiteral("SPR"), QStringLiteral("mdp"));
        d.Derouler();
    };
    const struct {
        const char* Cas;
        std::function<void(Demarrage&)> Mener;  // from the dialog waiting for the password
    } cas[] = {
        {"the data server gave a cause", [](Demarrage& d) { d.Machine->Signaler(ED_LienPerdu); }},
        {"a cause given while the login's answer is awaited",
         [&](Demarrage& d) {
             connecter(d);
             d.Machine->Signaler(ED_LienPerdu);
         }},
        {"the fresh link cannot be opened",
         [&](Demarrage& d) {
             // The first cut leaves the dialog waiting; the password then opens a fresh link, and
             // the second cut loses that link before any login.
             d.Machine->Signaler(ED_LienPerduSansCause);
             connecter(d);
             d.Machine->Signaler(ED_LienPerduSansCause);
         }},
        {"the fresh link lost too before the answer",
         [&](Demarrage& d) {
             connecter(d);
             d.Machine->Signaler(ED_LienPerduSansCause);
             d.Derouler();
             d.Machine->Signaler(ED_LienEtabli);
             d.Machine->Signaler(ED_HoteRecu);
             d.Derouler();
             EXPECT_EQ(d.Machine->GetEtat(), ER_AttenteReponseLogin);
             // The login had been sent on the fresh link; a second cut with no cause now restarts
             // from the beginning.
             d.Machine->Signaler(ED_LienPerduSansCause);
         }},
        {"cancelled while the link is closed",
         [](Demarrage& d) {
             d.Machine->Signaler(ED_LienPerduSansCause);
             d.Machine->Annuler();
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        Machine->SetEtat(ER_HoteRecu);
        Derouler();
        ASSERT_EQ(Machine->GetEtat(), ER_SaisieIdentification);
        c.Mener(*this);
        // Every case ends at ER_Debut; the next pass shows the client window and first asks for
        // the waiting message.
        EXPECT_EQ(Machine->GetEtat(), ER_Debut);
        Oublier();
        Etape();
        EXPECT_EQ(Machine->GetEtat(), ER_AttenteServeur);
        EXPECT_EQ(Fenetres->Appels(), kClientAffiche);
        EXPECT_EQ(Echanges.Appels.value(0), QStringLiteral("AfficherMessageEnAttente"));
        // A later cut finds no password waiting.
        Machine->SetEtat(ER_SaisieIdentification);
        Machine->Signaler(ED_LienPerduSansCause);
        EXPECT_EQ(Machine->GetEtat(), ER_Debut);
    }
}

TEST_F(Demarrage, MiseEnServiceAutomatiqueCoupee) {
    // Off for this one login: the relay is marked in service without starting the publication.
    Infos->SetMiseEnServiceAutomatique(false);
    Machine->SetEtat(ER_Identifie);
    Derouler();
    EXPECT_EQ(Machine->GetEtat(), ER_EnService);
    EXPECT_EQ(Publication->Demarrages, 0);
    // The flag is set back on by that login, so the second login below starts the publication.
    EXPECT_TRUE(Infos->GetMiseEnServiceAutomatique());  // for the next login
    Machine->SetEtat(ER_Identifie);
    Derouler();
    EXPECT_EQ(Publication->Demarrages, 1);
    EXPECT_TRUE(Publication->EnService);
}

// A fetch that fails never leads to a login, in either mode.
TEST_F(Demarrage, UneRecuperationManqueeRevientAuDebut) {
    const struct {
        const char* Cas;
        TEchanges::TRecuperation Recuperation;
        bool EnService;
        QString Detail;
    } cas[] = {
        {"an error answer", TEchanges::TRecuperation::Erreur, false,
         "Le serveur de données n'a pas fourni la base des utilisateurs."},
        {"an error answer to a service", TEchanges::TRecuperation::Erreur, true,
         "Le serveur de données n'a pas fourni la base des utilisateurs."},
        {"an exception", TEchanges::TRecuperation::Exception, false,
         "Erreur réseau : probablement dûe à une perte de connexion"},
        {"an exception in a service", TEchanges::TRecuperation::Exception, true,
         "Erreur réseau : probablement dûe à une perte de connexion"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        // Cleared each round so the journal check sees only this round's entry.
        Journaux.Journaux->Evenements.clear();
        if (c.EnService)
            Service(MotDePasseChiffre(QStringLiteral("secret")));
        else
            LigneDeCommande({});
        Echanges.Recuperation = c.Recuperation;
        Machine->SetEtat(ER_HoteRecu);
        Oublier();
        // The failed fetch moved the state, so the pass does not report done.
        EXPECT_FALSE(Etape());
        EXPECT_EQ(Machine->GetEtat(), ER_Debut);
        EXPECT_EQ(Echanges.Appels, QStringList{"RecupererBaseUtilisateurs"});
        EXPECT_TRUE(Fenetres->Appels().isEmpty());
        // The detail is fixed text for a false answer and the exception's message for a throw, the
        // same in a service or not.
        EXPECT_EQ(EvenementsJournal(),
                  QStringList{"Base | Anomalie | Base des utilisateurs non récupérée : retour au début de la "
                              "connexion | " + c.Detail + " | 1"});
    }
}

TEST_F(Demarrage, UnMotDePasseDeServiceIllisibleArreteLeService) {
    // Three unreadable service passwords: a single character, a hex string not made by the service
    // encryption, and a valid encrypted password whose last two characters are replaced by "00".
    for (const QString& parametre : {QStringLiteral("X"), QStringLiteral("00112233445566778899AABBCCDDEEFF"),
                                     MotDePasseChiffre(QStringLiteral("secret")).chopped(2) + QStringLiteral("00")}) {
        SCOPED_TRACE(parametre.toStdString());
        Recommencer();
        Service(parametre);
        Machine->SetEtat(ER_HoteRecu);
        Oublier();
        Etape();
        EXPECT_EQ(Echanges.Appels, QStringList{"RecupererBaseUtilisateurs"});  // nothing sent
        // No login is sent, the state holds at the entry state, the application ends with the
        // failure code, and the system journal names the third parameter.
        EXPECT_EQ(Machine->GetEtat(), ER_SaisieIdentification);
        EXPECT_TRUE(Etape());  // and it stays there
        EXPECT_EQ(Application->CodeSortie(), kSortieEchec);
        EXPECT_TRUE(Application->Plateforme().Terminated());
        ASSERT_FALSE(JournalSysteme.Evenements().isEmpty());
        EXPECT_TRUE(JournalSysteme.Evenements().last().Texte.startsWith(
            QStringLiteral("Echec du démarrage : Mot de passe du service illisible (paramètre 3 de la ligne de "
                           "commande)")));
    }
}

TEST_F(Demarrage, MiseEnServiceEnEchecALaFenetre) {
    Publication->EchecsAVenir = 1;
    Machine->SetEtat(ER_MiseEnService);
    Etape();
    // Outside a service a failed putting in service still moves to ER_EnService, logs once and
    // leaves no retry timer.
    EXPECT_EQ(Machine->GetEtat(), ER_EnService);
    EXPECT_FALSE(Publication->EnService);
    // Shown once; the administrator starts it from the main window.
    EXPECT_EQ(EvenementsJournal(),
              QStringList{"Divers | Anomalie |  | Impossible d'activer le razide. Vérifiez vos paramètres de "
                          "connexion. | 1"});
    EXPECT_EQ(Minuteurs.NombreActifs(), 0);
    // An hour later there is still only the one attempt, so the administrator must start it again.
    Minuteurs.Avancer(3600000);
    EXPECT_EQ(Machine->GetEtat(), ER_EnService);
    EXPECT_EQ(Publication->Demarrages, 1);
}

TEST_F(Demarrage, MiseEnServiceEnEchecDansUnServiceReessaieAvecDesAttentesQuiDoublent) {
    const struct {
        const char* Cas;
        qint32 Echecs;
        bool Arret;
    } cas[] = {
        {"in service at the third attempt", 2, false},
        {"in service at the last attempt", TPersonnalisationRazide::kEchecsMiseEnServiceMax - 1, false},
        {"given up", TPersonnalisationRazide::kEchecsMiseEnServiceMax, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cas);
        Recommencer();
        Publication->EnService = false;
        Journaux.Journaux->Evenements.clear();
        Service(MotDePasseChiffre(QStringLiteral("secret")));
        Publication->EchecsAVenir = c.Echecs;
        Machine->SetEtat(ER_MiseEnService);
        Etape();
        // Each failure's wait is twice the last: the first, then 2 and 4 times it, logged in whole
        // seconds.
        qint64 attente = TPersonnalisationRazide::kPremiereAttenteMiseEnServiceMs;
        // Stops below kEchecsMiseEnServiceMax, because the last failure of the "given up" case
        // ends the service rather than waiting.
        for (qint32 echec = 1; echec <= c.Echecs && echec < TPersonnalisationRazide::kEchecsMiseEnServiceMax; ++echec) {
            SCOPED_TRACE(echec);
            EXPECT_EQ(Machine->EchecsMiseEnService(), echec);
            EXPECT_EQ(EvenementsJournal().last(),
                      QStringLiteral("Base | Anomalie | Mise en service du razide impossible (échec %1 sur %2), "
                                     "nouvel essai dans %3 s | Impossible d'activer le razide. Vérifiez vos "
                                     "paramètres de connexion. | 1")
                          .arg(echec)
                          .arg(TPersonnalisationRazide::kEchecsMiseEnServiceMax)
                          .arg(attente / 1000));
            // One ms short of the wait the state is still ER_EnService; the timer's expiry moves
            // it to ER_MiseEnService, and the pass retries.
            Minuteurs.Avancer(attente - 1);
            EXPECT_EQ(Machine->GetEtat(), ER_EnService);
            Minuteurs.Avancer(1);
            EXPECT_EQ(Machine->GetEtat(), ER_MiseEnService);
            Etape();
            attente *= 2;
        }
        EXPECT_EQ(Publication->EnService, !c.Arret);
        EXPECT_EQ(Application->CodeSortie(), c.Arret ? kSortieEchec : kSortieNormale);
        EXPECT_EQ(Application->Plateforme().Terminated(), c.Arret);
        // The failure count goes back to 0 on success and stays at the maximum when the service
        // gives up.
        EXPECT_EQ(Machine->EchecsMiseEnService(), c.Arret ? TPersonnalisationRazide::kEchecsMiseEnServiceMax : 0);
        // No retry timer is left running in any case.
        EXPECT_EQ(Minuteurs.NombreActifs(), 0);
        if (c.Arret) {
            EXPECT_TRUE(JournalSysteme.Evenements().last().Texte.startsWith(
                QStringLiteral("Echec du démarrage : Mise en service du razide impossible après %1 essais")
                    .arg(TPersonnalisationRazide::kEchecsMiseEnServiceMax)));
        }
    }
}

TEST_F(Demarrage, UnReessaiNeRelancePasUnRazideQuiAPerduLeServeur) {
    Service(MotDePasseChiffre(QStringLiteral("secret")));
    Publication->EchecsAVenir = 1;
    Machine->SetEtat(ER_MiseEnService);
    Etape();
    Machine->SetEtat(ER_Debut);  // the link lost meanwhile
    // The retry timer fires after the link was lost; it does not start the publication again or
    // move the state.
    Minuteurs.Avancer(TPersonnalisationRazide::kPremiereAttenteMiseEnServiceMs);
    EXPECT_EQ(Machine->GetEtat(), ER_Debut);
    EXPECT_EQ(Publication->Demarrages, 1);
}

TEST_F(Demarrage, SansModuleClientNiInformationsRienNeBouge) {
    // With no client module, a pass from ER_Debut reports done, moves nothing and makes no window
    // call.
    Machine->SetGestionClient(nullptr);
    Machine->SetEtat(ER_Debut);
    EXPECT_TRUE(Etape());
    EXPECT_EQ(Machine->GetEtat(), ER_Debut);
    EXPECT_TRUE(Fenetres->Appels().isEmpty());
}

}  // namespace
