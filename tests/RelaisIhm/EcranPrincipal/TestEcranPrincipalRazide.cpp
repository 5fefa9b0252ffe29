// The main window: closing and its questions, the stop question by who is
// connected, the panels one at a time, the lock (also while an input or a
// box of the panel waits), the service commands, the status line.

#include "ControlesEcranPrincipal.h"
#include "EssaiEcranPrincipal.h"

#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Editeurs/Saisies.h"
#include "Ihm/BoitesMessage/ServicesInterfaceUtilisateurIhm.h"
#include "Relais/ModuleClient/InfosServeurDonnee.h"
#include "Restauration.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QLabel>
#include <QTimer>

#include <functional>

using namespace EssaiEcranPrincipal;

namespace {

// kQuitter is asked alone when nobody counted is connected. kConfirmer ends the stop question that
// first lists who is connected.
const QString kQuitter = QStringLiteral("Voulez-vous vraiment quitter le razide ?");
const QString kConfirmer = QStringLiteral("Confirmez-vous l'arrêt du serveur ?");

}  // namespace

// For each mix of connected processes, close() must be refused and the relay kept in service,
// because the last box is answered Non.
TEST_F(EcranPrincipal, LaQuestionDArretDitQuiEstConnecteEtNonGardeLeRelaisEnService) {
    struct TCas {
        const char* Nom;
        std::initializer_list<TypeGenreProcess> Genres;
        // Expected box texts in order; "|" separates the first box from the second when there are
        // two.
        QString Questions;  // in order, "|" between them
    };
    // Without users, closing asks first; Oui there brings the stop question.
    const TCas cas[] = {
        {"two users", {GP_Client, GP_Client}, QStringLiteral("2 utilisateurs sont connectés.\r\n") + kConfirmer},
        {"one user", {GP_Client}, QStringLiteral("Un utilisateur est connecté.\r\n") + kConfirmer},
        {"one publication server, a relay aside",
         {GP_ServeurHttp, GP_Razide},
         kQuitter + u'|' + QStringLiteral("La base est publiée sur Internet avec TAVELON.net.\r\n") + kConfirmer},
        {"users and servers",
         {GP_Client, GP_ServeurHttp, GP_ServeurHttp},
         QStringLiteral("Un utilisateur est connecté.\r\n2 serveurs .Net sont connectés.\r\n") + kConfirmer},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        ASSERT_NO_FATAL_FAILURE(EnService(c.Genres));
        Ecran->show();
        Boites->Textes.clear();
        // Oui answers the quit question and Non the stop confirmation. With a single expected box
        // the Oui is dropped, so for "one user" the queue is just {Non}. The GP_Razide case is
        // counted as nobody, so it gets both boxes.
        Boites->Reponses = {kReponseOui, kReponseNon};
        if (!c.Questions.contains(u'|')) Boites->Reponses.removeFirst();
        EXPECT_FALSE(Ecran->close());
        EXPECT_EQ(Boites->Textes.join(u'|').toStdString(), c.Questions.toStdString());
        EXPECT_TRUE(Ecran->isVisible());
        EXPECT_TRUE(Serveur().EstActif());
        EXPECT_TRUE(Commandes.isEmpty());
        // Clients forgotten and the server stopped, so the next case's EnService starts from an
        // idle relay.
        OublierClients();
        Serveur().Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
    }
}

// With nobody connected, only kQuitter is asked. Non keeps window and service. The second close,
// with no answer queued, asks the same single question, stops the server and runs only "Terminer".
TEST_F(EcranPrincipal, FermerSansPersonneDeConnecteDemandeUneFoisEtSeulOui) {
    ASSERT_NO_FATAL_FAILURE(EnService());
    Ecran->show();
    Boites->Reponses = {kReponseNon};
    EXPECT_FALSE(Ecran->close());
    EXPECT_EQ(Boites->Textes.join(u'|').toStdString(), kQuitter.toStdString());
    EXPECT_TRUE(Serveur().EstActif());
    Boites->Textes.clear();
    EXPECT_TRUE(Ecran->close());
    EXPECT_EQ(Boites->Textes.join(u'|').toStdString(), kQuitter.toStdString());
    EXPECT_FALSE(Serveur().EstActif());
    EXPECT_EQ(Commandes, QStringList{QStringLiteral("Terminer")});
}

// With Authentification refusing, close, toggling the service and changing panel all do nothing.
// None of them shows a box or runs a command.
TEST_F(EcranPrincipal, RienNeSeFaitSansLAdministrateur) {
    ASSERT_NO_FATAL_FAILURE(EnService());
    Ecran->show();
    Authentification->Accepter = false;
    EXPECT_FALSE(Ecran->close());
    Ecran->BasculerActivation();
    EXPECT_TRUE(Serveur().EstActif());
    Ecran->ChoisirPanneau(PP_ParametresSecurite);
    EXPECT_EQ(Ecran->PanneauCourant(), PP_UtilisateursConnectes);
    EXPECT_FALSE(Ecran->Bouton(PP_ParametresSecurite)->Down());
    EXPECT_TRUE(Ecran->Bouton(PP_UtilisateursConnectes)->Down());
    EXPECT_TRUE(Boites->Textes.isEmpty()) << Boites->Textes.join(u'|').toStdString();
    EXPECT_TRUE(Commandes.isEmpty());
}

// In service, no picture is shown and the listening-parameters button is hidden. A panel change
// saves P0 before creating P2 and frees P0 only after P2 exists.
TEST_F(EcranPrincipal, EnServiceLePanneauDesUtilisateursParaitEtChaquePanneauSauveAvantDePartir) {
    ASSERT_NO_FATAL_FAILURE(EnService());
    Ecran->show();
    EXPECT_EQ(Ecran->TexteEtat().toStdString(), "Razide en service");
    EXPECT_EQ(Ecran->CommandeActiver()->text().toStdString(), "Arrêter le Razide");
    EXPECT_FALSE(Ecran->ImageVisible());
    EXPECT_TRUE(Ecran->Bouton(PP_ParametresConnexion)->isHidden());
    ASSERT_NE(Ecran->Panneau(), nullptr);
    Ecran->ChoisirPanneau(PP_ParametresSecurite);
    Liberer();
    // Refreshed with the status line; saved before it goes, freed after.
    EXPECT_TRUE(Journal.contains(QStringLiteral("P0.Actualiser")));
    // Actualiser may be logged any number of times with the status line, so it is removed before
    // the order is compared.
    Journal.removeAll(QStringLiteral("P0.Actualiser"));
    EXPECT_EQ(Journal.join(u' ').toStdString(), "P0.Cree P0.AvantLiberation P2.Cree P0.Libere");
    EXPECT_TRUE(Ecran->Bouton(PP_ParametresSecurite)->Down());
    EXPECT_EQ(Ecran->Bouton(PP_ParametresSecurite)->CouleurPolice(), TColor(0x0000FFFF));
    EXPECT_EQ(Ecran->Bouton(PP_UtilisateursConnectes)->CouleurPolice(), TColor(0x00FFFFFF));
    // Stopped: the picture, the listening parameters' button, the status.
    Ecran->BasculerActivation();
    // Executer lets the queued deactivation finish before EstActif and the status line are read.
    Executer();
    EXPECT_FALSE(Serveur().EstActif());
    EXPECT_EQ(Ecran->TexteEtat().toStdString(), "Razide arrêté");
    EXPECT_EQ(Ecran->CommandeActiver()->text().toStdString(), "Mettre en service");
    // A restart needs no Executer: the relay is active as soon as the toggle returns.
    Ecran->BasculerActivation();
    EXPECT_TRUE(Serveur().EstActif());
}

// Locking saves and frees the panel and shows the picture with the lock button down. Unlocking
// from elsewhere restores no panel. Clicking the lock while locked opens it and brings a panel
// back.
TEST_F(EcranPrincipal, VerrouillerLibereLePanneauEtSeulsLeVerrouOuUnBoutonDuBandeauLeRamenent) {
    ASSERT_NO_FATAL_FAILURE(EnService());
    Ecran->show();
    ASSERT_NE(Ecran->Panneau(), nullptr);
    Journal.clear();
    Authentification->SetVerrouille(true);
    Liberer();
    EXPECT_EQ(Ecran->Panneau(), nullptr);
    EXPECT_TRUE(Ecran->ImageVisible());
    EXPECT_EQ(Journal, (QStringList{QStringLiteral("P0.AvantLiberation"), QStringLiteral("P0.Libere")}));
    EXPECT_TRUE(Ecran->BoutonVerrou()->Down());
    // Opened elsewhere: the picture goes, no panel comes by itself.
    Authentification->SetVerrouille(false);
    EXPECT_EQ(Ecran->Panneau(), nullptr);
    EXPECT_FALSE(Ecran->BoutonVerrou()->Down());
    Authentification->SetVerrouille(true);
    Ecran->CliquerVerrou();
    EXPECT_FALSE(Authentification->EstVerrouille());
    EXPECT_NE(Ecran->Panneau(), nullptr);
    EXPECT_FALSE(Ecran->ImageVisible());
}

// The inactivity locks the window after a start in the program's order
// (shown, then in service) as after the other.
TEST_F(EcranPrincipal, LInactiviteVerrouilleQuelQueSoitLOrdreDuDemarrage) {
    // The watch must be armed whichever comes first, show() or EnService, so both orders are run
    // with a fresh watch each time.
    for (const bool afficheeAvant : {true, false}) {
        SCOPED_TRACE(afficheeAvant ? "affichée puis en service" : "en service puis affichée");
        AvecSurveillance();
        if (afficheeAvant) Ecran->show();
        ASSERT_NO_FATAL_FAILURE(EnService());
        Ecran->show();
        // GetDelai is in seconds and the timers count milliseconds. With a 60 s delay, 59999 ms
        // leaves the window open and the next 1 ms locks it.
        const qint64 delai = qint64(Authentification->GetDelai()) * 1000;
        Minuteurs.Avancer(delai - 1);
        EXPECT_FALSE(Authentification->EstVerrouille());
        Minuteurs.Avancer(1);
        EXPECT_TRUE(Authentification->EstVerrouille());
        Serveur().Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
        Executer();
    }
}

// The lock watches while the window is shown and the relay serves, and
// only then.
TEST_F(EcranPrincipal, LaSurveillanceSuitLeServiceEtLAffichage) {
    // The cases run in sequence, each on the state the previous one left: stopped, lock cycled
    // while stopped, restarted, hidden, shown. Only when shown and in service does a full delay
    // lock.
    AvecSurveillance();
    Ecran->show();
    ASSERT_NO_FATAL_FAILURE(EnService());
    const auto basculer = [this] {
        Ecran->BasculerActivation();
        Executer();
    };
    struct Cas {
        const char* Nom;
        std::function<void()> Action;
        bool Verrouille;
    };
    const Cas cas[] = {
        {"arrêté", basculer, false},
        {"fermé puis ouvert, arrêté", [this] { Authentification->SetVerrouille(true); Authentification->SetVerrouille(false); },
         false},
        {"remis en service", basculer, true},
        {"masquée", [this] { Ecran->hide(); }, false},
        {"montrée", [this] { Ecran->show(); }, true},
    };
    const qint64 delai = qint64(Authentification->GetDelai()) * 1000;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        c.Action();
        Minuteurs.Avancer(delai);
        EXPECT_EQ(Authentification->EstVerrouille(), c.Verrouille);
        // Reopened after each case, so the next one starts unlocked and its own full delay is
        // measured.
        Authentification->SetVerrouille(false);
    }
}

// An in-place input of the panel waits in its loop when the lock comes from
// a timer: cancelled, and the panel lives until the input has returned.
TEST_F(EcranPrincipal, VerrouillerPendantUneSaisieLaTermineAnnuleeAvantQueLePanneauParte) {
    ASSERT_NO_FATAL_FAILURE(EnService());
    Ecran->show();
    QPointer<QWidget> panneau = Ecran->Panneau();
    ASSERT_TRUE(panneau);
    // Queued so the lock lands inside SaisirChaine's loop over the panel.
    QTimer::singleShot(0, [this] { Authentification->SetVerrouille(true); });
    TypeToucheDeValidation touche = tvAucune;
    QString texte = QStringLiteral("avant");
    // False: the lock cancelled the input instead of validating "avant".
    const bool valide =
        SaisirChaine(*panneau, QRect(10, 10, 100, 20), 20, false, false, {}, false, touche, texte);
    EXPECT_FALSE(valide);
    EXPECT_TRUE(panneau) << "freed inside the input's loop";
    Liberer();
    EXPECT_FALSE(panneau);
    EXPECT_TRUE(Ecran->ImageVisible());
}

// Same as the input case with a real confirmation box. The lock closes it with an answer other
// than Oui, and the panel waits for Liberer.
TEST_F(EcranPrincipal, VerrouillerPendantUneBoiteLaFermeAvantQueLePanneauParte) {
    ASSERT_NO_FATAL_FAILURE(EnService());
    BoitesEnPlace->Retirer();
    ASSERT_TRUE(InstallerServicesInterfaceUtilisateurIhm({}, Minuteurs, true));
    TRestauration desinstallation([this] {
        DesinstallerServicesInterfaceUtilisateurIhm();
        BoitesEnPlace->Remettre();
    });
    Ecran->show();
    QPointer<QWidget> panneau = Ecran->Panneau();
    ASSERT_TRUE(panneau);
    QTimer::singleShot(0, [this] { Authentification->SetVerrouille(true); });
    const qint32 reponse = AfficherMessage(QStringLiteral("Voulez-vous vraiment déconnecter les utilisateurs sélectionnés ?"),
                                           {}, BM_Confirmation, kBoutonOui | kBoutonNon);
    EXPECT_NE(reponse, kReponseOui);
    EXPECT_TRUE(panneau);
    Liberer();
    EXPECT_FALSE(panneau);
}

TEST_F(EcranPrincipal, LesCommandesDuServiceNeRapportentQueCeQuiSEstPasse) {
    // One row per situation of the service removal: whether the program runs as the service, has
    // administrator rights, and whether removal succeeds. Each row gives the box expected and the
    // commands run.
    struct TCas {
        const char* Nom;
        bool Service, Administrateur, Reussi;
        QString Message;       // the start of the box shown
        QStringList Commandes;  // what was run
    };
    const TCas cas[] = {
        {"inside the service", true, true, true, QStringLiteral("Cette commande nécessite que Razide ZEB ne soit pas démarré"), {}},
        {"without root", false, false, true, QStringLiteral("Installer ou supprimer un service nécessite les droits"), {}},
        {"removal failed", false, true, false, {}, {QStringLiteral("Desinstaller")}},
        {"removed", false, true, true, QStringLiteral("Le service Razide ZEB 200 6DC6EEEB a été supprimé"),
         {QStringLiteral("Desinstaller")}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Service = c.Service;
        Administrateur = c.Administrateur;
        RetraitReussi = c.Reussi;
        // A nonzero state enables Supprimer and disables Enregistrer before the call, as the
        // ASSERTs check. Afterwards, enablement must follow whatever EtatService the removal left.
        EtatService = 4;
        // Rebuilt for each case so the commands' enabled state is read from the new flags.
        Creer();
        ASSERT_TRUE(Ecran->CommandeSupprimerService()->isEnabled());
        ASSERT_FALSE(Ecran->CommandeEnregistrerService()->isEnabled());
        Boites->Textes.clear();
        Commandes.clear();
        Ecran->SupprimerService();
        EXPECT_EQ(Commandes, c.Commandes);
        // An empty Message means no box at all, as when removal fails: the command ran and nothing
        // is reported.
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(Boites->Textes.isEmpty()) << Boites->Textes.join(u'|').toStdString();
        } else {
            ASSERT_EQ(Boites->Textes.size(), 1);
            EXPECT_TRUE(Boites->Textes[0].startsWith(c.Message)) << Boites->Textes[0].toStdString();
        }
        EXPECT_EQ(Ecran->CommandeSupprimerService()->isEnabled(), EtatService != 0);
        EXPECT_EQ(Ecran->CommandeEnregistrerService()->isEnabled(), EtatService == 0);
    }
    // Installing without root says so and runs nothing.
    Administrateur = false;
    // State 0 with no rights: installation must refuse with a box naming root and run nothing.
    EtatService = 0;
    Creer();
    Boites->Textes.clear();
    Commandes.clear();
    Ecran->EnregistrerService();
    EXPECT_TRUE(Commandes.isEmpty());
    ASSERT_EQ(Boites->Textes.size(), 1);
    EXPECT_TRUE(Boites->Textes[0].contains(QStringLiteral("(root)")));
}

// Markup in the base name must show literally. Both the stored text and the label's PlainText
// format are checked.
TEST_F(EcranPrincipal, LeNomDeBaseEstAfficheEnTexteBrut) {
    const Ref<TImplInfosServeurDonnee> infos = CreerRef<TImplInfosServeurDonnee>();
    infos->SetNomBase(QStringLiteral("<b>Lycée</b>"));
    Ecran->SurInfosServeurDonneeChange(infos.get(), ISD_NomBaseChange);
    EXPECT_EQ(Ecran->NomBase().toStdString(), "<b>Lycée</b>");
    EXPECT_EQ(TControlesEcranPrincipal(*Ecran).NomBase().textFormat(), Qt::PlainText);
}

// The start/stop button is 105 pixels wide and never the keyboard's: Enter
// and Tab in the window leave the relay as it is. The border is fixed.
TEST_F(EcranPrincipal, LeBoutonMarcheArretNePrendPasLeFocusEtLaBordureEstFixe) {
    ASSERT_NO_FATAL_FAILURE(EnService());
    Ecran->show();
    Ecran->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Ecran.get()));
    THvbsSkinButton* bouton = Ecran->BoutonActivation();
    EXPECT_EQ(bouton->size(), QSize(105, 30));
    // Twelve rounds of Return then Tab. Neither key may ever put the focus on the start/stop
    // button or stop the relay.
    for (int tabulation = 0; tabulation < 12; ++tabulation) {
        EXPECT_NE(QApplication::focusWidget(), bouton) << tabulation;
        QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : Ecran.get();
        QTest::keyClick(cible, Qt::Key_Return);
        EXPECT_TRUE(Serveur().EstActif()) << tabulation;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Ecran.get(), Qt::Key_Tab);
    }

    const QSize taille = Ecran->size();
    EXPECT_EQ(Ecran->minimumSize(), Ecran->maximumSize());
    // Minimum equal to maximum fixes the size, so a 300 by 200 enlargement leaves it unchanged.
    Ecran->resize(taille + QSize(300, 200));
    EXPECT_EQ(Ecran->size(), taille);
}
