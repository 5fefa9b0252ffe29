// The developer dialog of failed assertions: its three buttons, "Tjs
// ignorer" confirmed or not, and "Arrêter (INT3)" without a debugger.

#include "Ihm/BoitesMessage/RepondeurBoites.h"

#include "Ihm/Assertions/DialogueAssertion.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/BoitesMessage/BoitesNCheckBox.h"

#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace {

// The caption of every assertion dialog shown here; each journal check compares against it to tell
// the assertion dialog apart from the boxes that it opens.
const QString kCaption = QStringLiteral("Assertion non valide : faux");

// Answers the boxes in turn with the buttons given.
struct TScenario {
    // Answers are taken from the front, one for each box shown. If a box shows with the queue
    // empty, the ASSERT below returns from the action without clicking, and the responder's
    // watchdog closes the box and fails the test.
    std::deque<THvBDBouton> Reponses;
    QStringList Legendes;  // of the first box's buttons
    TRepondeurBoites Repondeur{[this](THvCustomBoiteDeDialogue& boite) {
        // Only the first box's captions are kept, because the list is no longer empty once filled;
        // a later box therefore never overwrites them.
        if (Legendes.isEmpty())
            for (THvBDBouton b : {HvBYes, HvBNo, HvBCancel})
                if (const THvbsSkinButton* bouton = boite.Bouton(b)) Legendes << bouton->Caption();
        ASSERT_FALSE(Reponses.empty());
        const THvBDBouton reponse = Reponses.front();
        Reponses.pop_front();
        QTest::mouseClick(boite.Bouton(reponse), Qt::LeftButton);
    }};
};

// Cancel is the "Tjs ignorer" button, as the captions checked below show. Answering Yes to the
// "Confirmation" box that follows makes the call return RA_Ignorer.
TEST(DialogueAssertion, TjsIgnorerConfirme) {
    TScenario scenario{{HvBCancel, HvBYes}, {}};
    EXPECT_EQ(DialogueAssertionIhm(kCaption, QStringLiteral("A.cpp (ligne 3)"), QStringLiteral("Sûr ?")),
              RA_Ignorer);
    EXPECT_EQ(scenario.Repondeur.Journal, (QStringList{kCaption, QStringLiteral("Confirmation")}));
    EXPECT_EQ(scenario.Legendes, (QStringList{QStringLiteral("Arrêter (INT3)"), QStringLiteral("Continuer"),
                                              QStringLiteral("Tjs ignorer")}));
}

TEST(DialogueAssertion, NonRevientAuDialogue) {
    // Declining the confirmation shows the assertion dialog again, which is the third journal
    // entry; No there is "Continuer".
    TScenario scenario{{HvBCancel, HvBNo, HvBNo}, {}};
    EXPECT_EQ(DialogueAssertionIhm(kCaption, {}, {}), RA_Continuer);
    EXPECT_EQ(scenario.Repondeur.Journal, (QStringList{kCaption, QStringLiteral("Confirmation"), kCaption}));
}

TEST(DialogueAssertion, ArreterSansDebogueur) {
    // Yes is "Arrêter (INT3)". With no debugger attached the test expects an "Opération
    // impossible" box, closed with OK, and then the dialog again; with a debugger the path would
    // differ, hence the skip.
    if (DebogueurAttache()) GTEST_SKIP() << "a debugger is attached";
    TScenario scenario{{HvBYes, HvBOK, HvBNo}, {}};
    EXPECT_EQ(DialogueAssertionIhm(kCaption, {}, {}), RA_Continuer);
    EXPECT_EQ(scenario.Repondeur.Journal, (QStringList{kCaption, QStringLiteral("Opération impossible"), kCaption}));
}

TEST(DialogueAssertion, InstalleAvecUnEcranSeulement) {
    // The unforced call is expected to refuse and the forced one to install. Uninstalling
    // afterwards keeps the install out of later tests.
    EXPECT_FALSE(InstallerDialogueAssertionIhm());
    EXPECT_TRUE(InstallerDialogueAssertionIhm(true));
    DesinstallerDialogueAssertionIhm();
}

}  // namespace
