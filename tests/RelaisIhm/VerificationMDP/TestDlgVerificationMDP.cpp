// The password dialog through the relay's logic: the administrator's three
// tries with the self-closing message on a manual clock, letter case, the
// ways to close it, Enter, its owner (the start-up's login), the mouse
// capture released first, and the password kept out of every trace.

#include "RepondeurMDP.h"

#include "RelaisIhm/VerificationMDP/FenetreVerificationMDPIhm.h"

#include "Ihm/Bandeaux/PanelTitre.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/ControlesSkin/SkinEdit.h"
#include "Ihm/BoitesMessage/ServicesInterfaceUtilisateurIhm.h"

#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Outils/MinuteursManuels.h"
#include "Relais/Verrouillage/VerificationMDP.h"

#include <QMouseEvent>

namespace {

// Message boxes and the password dialog run on a manual clock, so the box's delay passes only when
// a test advances Minuteurs.
struct DlgVerificationMDP : ::testing::Test {
    THorlogeManuelle Horloge;
    TMinuteursManuels Minuteurs{Horloge};

    void SetUp() override {
        // The UI services get the manual timers here, which is why a box closes on
        // Minuteurs.Avancer and not with real time.
        ASSERT_TRUE(InstallerServicesInterfaceUtilisateurIhm({}, Minuteurs, true));
        ASSERT_TRUE(InstallerFenetreVerificationMDP());
        // A second install is expected to fail and leave the first window service in place.
        EXPECT_FALSE(InstallerFenetreVerificationMDP());  // the first stays
    }
    void TearDown() override {
        DesinstallerFenetreVerificationMDP();
        EXPECT_FALSE(GetFenetreVerificationMDP());
        DesinstallerServicesInterfaceUtilisateurIhm();
        // Dialogs released through deferred deletion are only gone once these events run, so the
        // check for leftover dialogs comes after.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* fenetre : QApplication::topLevelWidgets())
            EXPECT_FALSE(dynamic_cast<TDlgVerificationMDP*>(fenetre)) << "a dialog was not freed";
    }

    // Clears the field first so the typed password replaces any one shown when the dialog opens,
    // such as the "X" of the first test.
    static void Taper(TDlgVerificationMDP& dialogue, const QString& motDePasse) {
        dialogue.EditMotDePasse()->clear();
        QTest::keyClicks(dialogue.EditMotDePasse(), motDePasse);
    }
};

// Qt's messages while it lives.
class TMessagesQtMDP {
public:
    // Keeps the handler it replaces and puts it back on destruction; messages go to one static
    // list shared by every instance, so tests clear it first.
    TMessagesQtMDP() { FPrecedent = qInstallMessageHandler(&TMessagesQtMDP::Noter); }
    ~TMessagesQtMDP() { qInstallMessageHandler(FPrecedent); }
    static QStringList& Messages() {
        static QStringList messages;
        return messages;
    }

private:
    // Messages are only recorded, never passed on to the previous handler.
    static void Noter(QtMsgType, const QMessageLogContext&, const QString& message) { Messages() << message; }
    QtMessageHandler FPrecedent;
};

// With three tries and a wrong password each time, the dialog and the error box alternate three
// times and the call answers false.
TEST_F(DlgVerificationMDP, TroisMauvaisMotsDePasseEtLeMessageDe2500ms) {
    TMessagesQtMDP messages;
    TMessagesQtMDP::Messages().clear();
    TRepondeurMDP repondeur;
    QStringList vus;
    // Records caption, user name, whether the user can be edited and the password shown, joined by
    // '/'.
    repondeur.SurDialogue = [&](TDlgVerificationMDP& dialogue) {
        vus << dialogue.Caption() + u'/' + dialogue.PUserName()->text() + u'/' +
                   (dialogue.PUserName()->isEnabled() ? u'1' : u'0') + u'/' + dialogue.EditMotDePasse()->text();
        Taper(dialogue, QStringLiteral("faux-secret-42"));
        dialogue.OKBtn()->CliquerBouton();
    };
    repondeur.SurBoite = [&](THvCustomBoiteDeDialogue& boite) {
        // The box must still show at 2499 ms and be gone at 2500 ms.
        Minuteurs.Avancer(2499);
        EXPECT_TRUE(boite.isVisible());
        Minuteurs.Avancer(1);
        EXPECT_FALSE(boite.isVisible());
    };
    // The password given as "x" shows first as "X"; later tries start empty, and the user "spr"
    // shows as "SPR" and cannot be edited.
    EXPECT_FALSE(VerifierMotDePasse(QString(), QStringLiteral("Secret"), QStringLiteral("spr"), QStringLiteral("x"),
                                    false, 3));
    // The box's title, then its text.
    const QString message = QStringLiteral("Information|Mot de passe incorrect !");
    EXPECT_EQ(repondeur.Journal, (QStringList{QStringLiteral("dialogue"), message, QStringLiteral("dialogue"), message,
                                              QStringLiteral("dialogue"), message}));
    // The given password shows first, in upper case; the user is fixed.
    EXPECT_EQ(vus, (QStringList{QStringLiteral("Identification/SPR/0/X"), QStringLiteral("Identification/SPR/0/"),
                                QStringLiteral("Identification/SPR/0/")}));
    // No Qt message may hold the typed password, whatever its case.
    for (const QString& trace : TMessagesQtMDP::Messages())
        EXPECT_FALSE(trace.contains(QStringLiteral("SECRET-42"), Qt::CaseInsensitive)) << trace.toStdString();
}

// Lowercase typing is expected upper-cased and masked; it then matches "SECRET", so one dialog and
// no box.
TEST_F(DlgVerificationMDP, LesMinusculesDeviennentMajuscules) {
    TRepondeurMDP repondeur;
    repondeur.SurDialogue = [&](TDlgVerificationMDP& dialogue) {
        Taper(dialogue, QStringLiteral("secret"));
        EXPECT_EQ(dialogue.EditMotDePasse()->text(), QStringLiteral("SECRET"));
        EXPECT_EQ(dialogue.EditMotDePasse()->echoMode(), QLineEdit::Password);
        dialogue.OKBtn()->CliquerBouton();
    };
    EXPECT_TRUE(VerifierMotDePasse(QStringLiteral("Administrateur"), QStringLiteral("SECRET"), QStringLiteral("SPR"),
                                   QString(), false, 3));
    EXPECT_EQ(repondeur.Journal, QStringList{QStringLiteral("dialogue")});
}

// Each way of closing without validating answers false, shows the dialog once and leaves no dialog
// visible.
TEST_F(DlgVerificationMDP, FermeSansValiderRepondFaux) {
    const struct {
        const char* Nom;
        std::function<void(TDlgVerificationMDP&)> Fermer;
    } cas[] = {
        {"Annuler", [](TDlgVerificationMDP& d) { d.CancelBtn()->CliquerBouton(); }},
        {"Echap", [](TDlgVerificationMDP& d) { QTest::keyClick(d.EditMotDePasse(), Qt::Key_Escape); }},
        {"bouton de fermeture du titre",
         [](TDlgVerificationMDP& d) {
             QWidget* bouton = d.Bandeau()->BoutonTitre(TBoutonTitre::Fermer);
             ASSERT_NE(bouton, nullptr);
             // The click lands on the close button's centre mapped into the dialog's coordinates.
             QTest::mouseClick(&d, Qt::LeftButton, {}, bouton->mapTo(&d, bouton->rect().center()));
         }},
        {"fermé par son service", [](TDlgVerificationMDP&) { GetFenetreVerificationMDP()->Fermer(); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TRepondeurMDP repondeur;
        repondeur.SurDialogue = [&](TDlgVerificationMDP& dialogue) {
            Taper(dialogue, QStringLiteral("SECRET"));
            c.Fermer(dialogue);
        };
        EXPECT_FALSE(VerifierMotDePasse(QString(), QStringLiteral("SECRET"), QStringLiteral("SPR"), QString(), false, 3));
        EXPECT_EQ(repondeur.Journal, QStringList{QStringLiteral("dialogue")});
        for (QWidget* fenetre : QApplication::topLevelWidgets())
            EXPECT_FALSE(dynamic_cast<TDlgVerificationMDP*>(fenetre) && fenetre->isVisible());
    }
    // Closing through the service with no dialog shown is expected to do nothing.
    GetFenetreVerificationMDP()->Fermer();  // none shown: nothing
}

// The first Enter in the password field moves focus to OK without closing; the second Enter, on
// OK, validates.
TEST_F(DlgVerificationMDP, EntreeMeneAuBoutonValider) {
    TRepondeurMDP repondeur;
    repondeur.SurDialogue = [&](TDlgVerificationMDP& dialogue) {
        EXPECT_TRUE(dialogue.EditMotDePasse()->hasFocus());
        Taper(dialogue, QStringLiteral("secret"));
        QTest::keyClick(dialogue.EditMotDePasse(), Qt::Key_Return);
        EXPECT_TRUE(dialogue.isVisible());
        EXPECT_TRUE(dialogue.OKBtn()->hasFocus());
        QTest::keyClick(dialogue.OKBtn(), Qt::Key_Return);
    };
    EXPECT_TRUE(VerifierMotDePasse(QString(), QStringLiteral("SECRET"), QStringLiteral("SPR"), QString(), false, 1));
}

// The start-up's login as the dialog's owner.
class TProprietaireMDPEssai : public TObjetInterfacable, public virtual IGestionVerificationMDPReseau {
    ORVO_CLASSE(TProprietaireMDPEssai, TObjetInterfacable)

public:
    TProprietaireMDPEssai() : TObjetInterfacable(true) {}
    QStringList Appels;
    // The title holds markup and the user is in lowercase; the test expects the title shown as
    // plain text and the user upper-cased and editable.
    void GetIdentiteParDefaut(QString& titre, QString& utilisateur, bool& modifiable) override {
        titre = QStringLiteral("Connexion à <b>SERVEUR</b>");
        utilisateur = QStringLiteral("dupont");
        modifiable = true;
    }
    void Connecter(const QString& utilisateur, const QString& motDePasse) override {
        // Records user and password as received; "Connecter DUPONT-X ABC" shows both arrive
        // upper-cased, with the typed "-x" added.
        Appels << QStringLiteral("Connecter ") + utilisateur + u' ' + motDePasse;
    }
    void Annuler() override { Appels << QStringLiteral("Annuler"); }

protected:
    // Answers the IGestionVerificationMDPReseau query itself and leaves every other interface to
    // the base class.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionVerificationMDPReseau>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// The same login object runs twice: OK answers true and calls Connecter, Cancel answers false and
// calls Annuler.
TEST_F(DlgVerificationMDP, LaConnexionDuDemarrage) {
    const Ref<TProprietaireMDPEssai> proprietaire = CreerRef<TProprietaireMDPEssai>();
    TRepondeurMDP repondeur;
    bool valider = true;
    repondeur.SurDialogue = [&](TDlgVerificationMDP& dialogue) {
        EXPECT_EQ(dialogue.Caption(), QStringLiteral("Connexion à <b>SERVEUR</b>"));
        EXPECT_EQ(dialogue.Bandeau()->Libelle()->textFormat(), Qt::PlainText);
        EXPECT_TRUE(dialogue.PUserName()->isEnabled());
        EXPECT_EQ(dialogue.PUserName()->text(), QStringLiteral("DUPONT"));
        EXPECT_EQ(dialogue.EditMotDePasse()->text(), QString());
        QTest::keyClicks(dialogue.PUserName(), QStringLiteral("-x"));
        Taper(dialogue, QStringLiteral("abc"));
        (valider ? dialogue.OKBtn() : dialogue.CancelBtn())->CliquerBouton();
    };
    TDialogueVerificationMDP connexion(proprietaire.get());
    EXPECT_TRUE(connexion.Executer());
    valider = false;
    EXPECT_FALSE(connexion.Executer());
    EXPECT_EQ(proprietaire->Appels, (QStringList{QStringLiteral("Connecter DUPONT-X ABC"), QStringLiteral("Annuler")}));
}

// Counts the left button's releases it gets.
class TCaptureSourisEssai : public QWidget {
public:
    int Relachements = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* evenement) override {
        if (evenement->button() == Qt::LeftButton) ++Relachements;
    }
};

// A window holds the mouse grab before the dialog opens; when the dialog shows, the grab is
// expected released and the window to have received exactly one left-button release.
TEST_F(DlgVerificationMDP, LaCaptureDeLaSourisEstRelacheeAvant) {
    TCaptureSourisEssai fenetre;
    fenetre.resize(100, 100);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    fenetre.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &fenetre);
    TRepondeurMDP repondeur;
    repondeur.SurDialogue = [&](TDlgVerificationMDP& dialogue) {
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(fenetre.Relachements, 1);
        dialogue.CancelBtn()->CliquerBouton();
    };
    // Built with no owner, unlike the start-up login test.
    TDialogueVerificationMDP dialogue;
    EXPECT_FALSE(dialogue.Executer());
    EXPECT_EQ(repondeur.Journal, QStringList{QStringLiteral("dialogue")});
}

}  // namespace
