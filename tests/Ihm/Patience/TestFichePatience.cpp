// The wait window of long treatments: its sizes by what it shows, the
// trace, the closing state and its nested wait; "Patienter" and its window
// gone on every path.

#include "Ihm/Patience/CompteRendu.h"
#include "Ihm/Patience/FichePatience.h"
#include "Ihm/Patience/Patienter.h"

#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/ControlesSkin/SkinGauge.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

TEST(FichePatience, Tailles) {
    // The table shows that heights grow from a base of 51. A gauge adds 44, the button panel adds
    // 45, and the trace adds 300 and widens the window to 590.
    struct Cas {
        const char* nom;
        bool jauge, interruptible, trace;
        bool panneauBouton;
        int hauteur, largeurMin;
    } const cas[] = {
        {"jauge seule", true, false, false, false, 51 + 44, 250},
        {"interruptible", false, true, false, true, 51 + 45, 250},
        {"interruptible avec jauge", true, true, false, true, 51 + 45 + 44, 250},
        {"trace", false, false, true, true, 51 + 300, 590},
    };
    for (const Cas& c : cas) {
        const auto fiche = CreerFichePatience(nullptr, QStringLiteral("Titre"), QStringLiteral("Un texte"), c.jauge,
                                              c.interruptible, c.trace, false);
        // isHidden is used because it is meaningful before show, where isVisible would be false
        // for every child.
        EXPECT_EQ(!fiche->PanelBouton()->isHidden(), c.panneauBouton) << c.nom;
        fiche->show();
        EXPECT_EQ(fiche->ClientSize().height(), c.hauteur) << c.nom;
        EXPECT_EQ(fiche->ClientSize().width(), c.largeurMin) << c.nom;
    }
    // A 200-character text widens the window past the minimum width of 250.
    const auto longue = CreerFichePatience(nullptr, {}, QString(200, u'x'), false, false, false, false);
    longue->show();
    EXPECT_GT(longue->ClientSize().width(), 250);
}

TEST(FichePatience, TraceEtFinDeTraitement) {
    const auto fiche = CreerFichePatience(nullptr, QStringLiteral("Relais"), QStringLiteral("Compte rendu"), false,
                                          false, true, true);
    // With the last flag set, the button reads "&Fermer" and stays disabled until the treatment
    // ends.
    EXPECT_EQ(fiche->BtnInterrompre()->Caption(), QStringLiteral("&Fermer"));
    EXPECT_FALSE(fiche->BtnInterrompre()->isEnabled());
    fiche->AjouterTrace(QStringLiteral("premier\r\n"));
    fiche->AjouterTrace(QStringLiteral("second\r\n"));
    // AjouterTrace puts each new line before the earlier ones.
    EXPECT_EQ(fiche->Trace(), QStringLiteral("second\r\npremier\r\n"));  // newest first

    QWidget autre;
    autre.show();
    fiche->show();
    // Showing the wait window disables the other top-level windows. Hiding it, below, enables them
    // again.
    EXPECT_FALSE(autre.isEnabled());
    // A zero-delay timer fires only once an event loop runs, here the wait inside
    // TerminerTraitement. By then the button is enabled, and clicking it ends the wait.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(fiche->BtnInterrompre()->isEnabled());
        fiche->BtnInterrompre()->CliquerBouton();
    });
    fiche->TerminerTraitement();
    EXPECT_TRUE(fiche->Interrompu());
    // Since the trace is newest first, the end line added by TerminerTraitement comes at the
    // start.
    EXPECT_TRUE(fiche->Trace().startsWith(QStringLiteral("Fin de traitement\r\n")));
    fiche->hide();
    EXPECT_TRUE(autre.isEnabled());
}

TEST(FichePatience, FermerLaFenetreTermineLAttente) {
    const auto fiche = CreerFichePatience(nullptr, {}, {}, false, true, true, false);
    fiche->show();
    // Closing the window also ends the wait of TerminerTraitement and counts as an interruption.
    QTimer::singleShot(0, [&] { fiche->close(); });
    fiche->TerminerTraitement();
    EXPECT_TRUE(fiche->Interrompu());
    EXPECT_FALSE(fiche->isVisible());
}

TEST(FichePatience, CompteRenduAttendLaFermeture) {
    QString trace;
    // AfficherCompteRenduFenetre waits until its window closes, so the checks and the click run
    // from a timer. The timer finds the window among the top-level widgets.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* fiche = dynamic_cast<TFichePatience*>(w); fiche && fiche->isVisible()) {
                trace = fiche->Trace();
                EXPECT_EQ(fiche->Texte(), QStringLiteral("Erreur Base de données"));
                // The report window hides the gauge's container.
                EXPECT_TRUE(fiche->ProgressBar()->parentWidget()->isHidden());
                fiche->BtnInterrompre()->CliquerBouton();
            }
    });
    AfficherCompteRenduFenetre(QStringLiteral("Erreur Base de données"), QStringLiteral("Table absente"));
    // The trace is read before the click. Newest first, it holds the detail line above the end
    // line.
    EXPECT_EQ(trace, QStringLiteral("Table absente\r\nFin de traitement\r\n"));
    // Once the report returns, no wait window remains among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<TFichePatience*>(w), nullptr);
}

TEST(Patienter, LaFenetreDisparaitMemeSiLaProcedureEchoue) {
    QWidget autre;
    autre.show();
    // Counts the top-level TPatienter windows that are alive.
    const auto fenetresPatienter = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += dynamic_cast<TPatienter*>(w) != nullptr;
        return n;
    };
    bool vue = false;
    EXPECT_THROW(Patienter(QStringLiteral("Chargement en cours ..."),
                           [&] {
                               // The state is recorded while the procedure runs: exactly one
                               // window is shown and the other window is disabled. The procedure
                               // then throws.
                               vue = fenetresPatienter() == 1 && !autre.isEnabled();
                               throw std::runtime_error("échec");
                           }),
                 std::runtime_error);
    EXPECT_TRUE(vue);
    // After the exception passes through Patienter, its window is gone and the other window is
    // enabled again.
    EXPECT_EQ(fenetresPatienter(), 0);
    EXPECT_TRUE(autre.isEnabled());
}

TEST(Patienter, LargeurSelonLeTexte) {
    // A short text keeps kLargeur. A long text widens the window, while the height stays kHauteur.
    EXPECT_EQ(TPatienter(nullptr, QStringLiteral("Court")).width(), TPatienter::kLargeur);
    const TPatienter long_(nullptr, QStringLiteral("Un texte bien trop long pour la petite fenêtre"));
    EXPECT_GT(long_.width(), TPatienter::kLargeur);
    EXPECT_EQ(long_.height(), TPatienter::kHauteur);
}

TEST(Patienter, ProcedureRemplacable) {
    QStringList textes;
    // ProcedurePatienter returns a replaceable function. The replacement receives the text and the
    // procedure and has to call the procedure itself.
    ProcedurePatienter() = [&](const QString& texte, const std::function<void()>& procedure) {
        textes << texte;
        procedure();
    };
    int appels = 0;
    Patienter(QStringLiteral("x"), [&] { ++appels; });
    // It is reset before the checks, so the lambda that captures the local lists is not left
    // installed.
    ProcedurePatienter() = nullptr;
    EXPECT_EQ(textes, QStringList{QStringLiteral("x")});
    EXPECT_EQ(appels, 1);
}
