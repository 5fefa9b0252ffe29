// The skinned push button: its width after its caption, alignment groups,
// button groups, its keys and mouse, its glyph and its clicks.

#include "Ihm/Boutons/SkinButton.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <stdexcept>

namespace {

// A shown, active window: the buttons can take the focus.
void Activer(QWidget& fenetre) {
    // The window is shown before it is activated. ASSERT_TRUE in a void helper only leaves the
    // helper, so a window that never becomes active marks the test failed but does not stop the
    // caller.
    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
}

}  // namespace

// A new button is 75 by 26, and "OK" keeps the width at 75. Longer captions get padding on top of
// the text's advance: 60 for thirty 'm' characters, but 30 for twenty-five.
TEST(SkinButton, LargeurSelonLaCaption) {
    THvbsSkinButton bouton;
    EXPECT_EQ(bouton.size(), QSize(75, 26));
    bouton.SetCaption(QStringLiteral("OK"));
    EXPECT_EQ(bouton.width(), 75);
    const QString trente(30, QLatin1Char('m'));
    bouton.SetCaption(trente);
    EXPECT_EQ(bouton.width(), QFontMetrics(bouton.font()).horizontalAdvance(trente) + 60);
    const QString vingtCinq(25, QLatin1Char('m'));
    bouton.SetCaption(vingtCinq);
    EXPECT_EQ(bouton.width(), QFontMetrics(bouton.font()).horizontalAdvance(vingtCinq) + 30);
    // With SetCharteGraphique off, even "OK" is expected to make the button wider than the 75 it
    // had before.
    bouton.SetCharteGraphique(false);
    bouton.SetCaption(QStringLiteral("OK"));
    EXPECT_GT(bouton.width(), 75);
}

TEST(SkinButton, LeBordDroitResteEnPlace) {
    QWidget forme;
    auto* bouton = new THvbsSkinButton(&forme);
    bouton->move(300, 10);
    bouton->SetCaption(QString(30, QLatin1Char('m')));
    // QRect::right() is x + width - 1. So 374 is 300 + 75 - 1, the right edge of the default
    // 75-wide button, and the wider caption grew the button to the left.
    const int droite = bouton->geometry().right();
    EXPECT_EQ(droite, 374);
    // Shrinking back to 75 with the right edge kept at 374 puts x back at 300.
    bouton->SetCaption(QStringLiteral("OK"));
    EXPECT_EQ(bouton->width(), 75);
    EXPECT_EQ(bouton->geometry().right(), droite);
    // Aligned left, the left edge stays.
    bouton->SetGroupeAlignement(gaGauche);
    bouton->SetCaption(QString(30, QLatin1Char('m')));
    EXPECT_EQ(bouton->x(), 300);
}

// Three buttons start side by side at x 100, 175 and 250 in alignment group 1. A button left in no
// group keeps its place whatever the group does.
TEST(SkinButton, GroupeDAlignement) {
    QWidget forme;
    THvbsSkinButton* boutons[3];
    for (int i = 0; i < 3; ++i) {
        boutons[i] = new THvbsSkinButton(&forme);
        boutons[i]->move(100 + 75 * i, 10);
        boutons[i]->SetGroupeAlignementIndex(1);
    }
    auto* autre = new THvbsSkinButton(&forme);  // in no group
    autre->move(0, 50);
    boutons[1]->SetCaption(QString(30, QLatin1Char('m')));
    const int large = boutons[1]->width();
    // Only the middle button grows. The last stays at 250, the middle ends where the last begins,
    // and the first ends where the middle begins.
    EXPECT_EQ(boutons[2]->x(), 250);
    EXPECT_EQ(boutons[1]->x(), 250 - large);
    EXPECT_EQ(boutons[0]->x(), 250 - large - 75);
    EXPECT_EQ(autre->x(), 0);

    // The alignment is given to the whole group; left, from the first.
    boutons[0]->SetGroupeAlignement(gaGauche);
    for (THvbsSkinButton* b : boutons) EXPECT_EQ(b->GroupeAlignement(), gaGauche);
    const int gauche = boutons[0]->x();
    // Narrowed back to 75, the group repacks from the first button's left edge, in steps of 75.
    boutons[1]->SetCaption(QStringLiteral("OK"));
    EXPECT_EQ(boutons[0]->x(), gauche);
    EXPECT_EQ(boutons[1]->x(), gauche + 75);
    EXPECT_EQ(boutons[2]->x(), gauche + 150);
}

TEST(SkinButton, RegleDesGroupes) {
    QWidget forme;
    THvbsSkinButton* b[3];
    int clics[3] = {};
    for (int i = 0; i < 3; ++i) {
        b[i] = new THvbsSkinButton(&forme);
        b[i]->move(80 * i, 0);
        // Buttons 0 and 1 share group 3, and button 2 is alone in group 4. Each grouped button
        // reports CanFocused false.
        b[i]->SetGroupIndex(i < 2 ? 3 : 4);
        b[i]->OnClick = [&clics, i] { ++clics[i]; };
        EXPECT_FALSE(b[i]->CanFocused());
    }
    forme.show();
    // Button 2 is put down first, so the test can show that presses in group 3 never lift a button
    // of group 4.
    b[2]->SetDown(true);
    QTest::mouseClick(b[0], Qt::LeftButton);
    EXPECT_TRUE(b[0]->Down());
    EXPECT_EQ(clics[0], 1);  // at the press
    QTest::mouseClick(b[1], Qt::LeftButton);
    EXPECT_TRUE(b[1]->Down());
    EXPECT_FALSE(b[0]->Down());
    EXPECT_TRUE(b[2]->Down());  // another group
    // Pressed again, the button that is down stays down, unclicked.
    QTest::mouseClick(b[1], Qt::LeftButton);
    EXPECT_TRUE(b[1]->Down());
    EXPECT_EQ(clics[1], 1);
    // With AllowAllUp, it comes up and clicks, released inside only.
    b[1]->SetAllowAllUp(true);
    QTest::mousePress(b[1], Qt::LeftButton);
    // The release point (-5, -5) is outside the button, so this press and release leaves it down
    // and adds no click.
    QTest::mouseRelease(b[1], Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(b[1]->Down());
    QTest::mouseClick(b[1], Qt::LeftButton);
    EXPECT_FALSE(b[1]->Down());
    EXPECT_EQ(clics[1], 2);
}

// A button in no group takes the focus, Down and Held at the press. It lifts on a release at (200,
// 5), outside its default 75-pixel width, without clicking. A right-button click never counts.
TEST(SkinButton, SourisSansGroupe) {
    QWidget forme;
    auto* bouton = new THvbsSkinButton(&forme);
    int clics = 0;
    bouton->OnClick = [&] { ++clics; };
    Activer(forme);
    QTest::mousePress(bouton, Qt::LeftButton);
    EXPECT_TRUE(bouton->hasFocus());  // given first
    EXPECT_TRUE(bouton->Down());
    EXPECT_TRUE(bouton->Held());
    QTest::mouseRelease(bouton, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_FALSE(bouton->Down());
    EXPECT_EQ(clics, 0);  // released outside
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(clics, 1);
    QTest::mouseClick(bouton, Qt::RightButton);
    EXPECT_EQ(clics, 1);
}

TEST(SkinButton, Clavier) {
    QWidget forme;
    auto* bouton = new THvbsSkinButton(&forme);
    auto* saisie = new QLineEdit(&forme);
    saisie->move(0, 40);
    int clics = 0;
    bouton->OnClick = [&] { ++clics; };
    Activer(forme);
    bouton->setFocus();
    // Space works in two steps: the press only puts the button down, and the release lifts it and
    // clicks. Return clicks in a single keyClick.
    QTest::keyPress(bouton, Qt::Key_Space);
    EXPECT_TRUE(bouton->Down());
    EXPECT_EQ(clics, 0);
    QTest::keyRelease(bouton, Qt::Key_Space);
    EXPECT_FALSE(bouton->Down());
    EXPECT_EQ(clics, 1);
    QTest::keyClick(bouton, Qt::Key_Return);
    EXPECT_EQ(clics, 2);
    // Losing the focus releases it.
    QTest::keyPress(bouton, Qt::Key_Space);
    // Space is still held when the focus moves to the line edit, and the button must come up.
    saisie->setFocus();
    EXPECT_FALSE(bouton->Down());

    // Not focusable: keys go by.
    bouton->SetCanFocused(false);
    EXPECT_EQ(bouton->focusPolicy(), Qt::NoFocus);
}

// Valider is the default button and annuler the cancel button, while the line edit has the focus.
// DefautActif follows the focus: a focused button takes the default role, and focus elsewhere
// gives it back to the default button.
TEST(SkinButton, EntreeEtEchapDeLaForme) {
    QWidget forme;
    auto* valider = new THvbsSkinButton(&forme);
    auto* annuler = new THvbsSkinButton(&forme);
    annuler->move(80, 0);
    auto* saisie = new QLineEdit(&forme);
    saisie->move(0, 40);
    QStringList journal;
    valider->OnClick = [&] { journal << QStringLiteral("valider"); };
    annuler->OnClick = [&] { journal << QStringLiteral("annuler"); };
    valider->SetDefault(true);
    annuler->SetCancel(true);
    Activer(forme);
    saisie->setFocus();
    EXPECT_TRUE(valider->DefautActif());
    QTest::keyClick(saisie, Qt::Key_Return);
    QTest::keyClick(saisie, Qt::Key_Escape);
    // Shift+Escape is expected to click nothing, since the journal then holds only the two
    // entries.
    QTest::keyClick(saisie, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(journal, (QStringList{"valider", "annuler"}));
    // The focused button is the one Enter acts on.
    annuler->setFocus();
    EXPECT_FALSE(valider->DefautActif());
    EXPECT_TRUE(annuler->DefautActif());
    saisie->setFocus();
    EXPECT_TRUE(valider->DefautActif());
    EXPECT_FALSE(annuler->DefautActif());
    // A disabled default button ignores Return, so the journal stays at two entries.
    valider->setEnabled(false);
    QTest::keyClick(saisie, Qt::Key_Return);
    EXPECT_EQ(journal.size(), 2);
}

TEST(SkinButton, Accelerateur) {
    QWidget forme;
    auto* bouton = new THvbsSkinButton(&forme);
    auto* saisie = new QLineEdit(&forme);
    saisie->move(0, 40);
    bouton->SetCaption(QStringLiteral("&Valider"));
    int clics = 0;
    bouton->OnClick = [&] { ++clics; };
    Activer(forme);
    saisie->setFocus();
    // The "&Valider" caption makes Alt+V click the button from the line edit, once, and moves the
    // focus onto it.
    QTest::keyClick(saisie, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(clics, 1);
    EXPECT_TRUE(bouton->hasFocus());
}

TEST(SkinButton, MarginEtNumeroDeGlyphe) {
    THvbsSkinButton bouton;
    bouton.SetMargin(4);
    // A margin of -2 is refused and 4 stays, while -1 is accepted.
    bouton.SetMargin(-2);
    EXPECT_EQ(bouton.Margin(), 4);
    bouton.SetMargin(-1);
    EXPECT_EQ(bouton.Margin(), -1);

    struct Cas {
        int Nombre;
        bool Enabled, Hot, Down;
        int Numero;
    };
    // Some worked cases. Four glyphs, enabled, hot and up give 4, while three glyphs in that state
    // fall back to 1. Disabled gives 2 when there are two or four glyphs, but 1 with only one. Hot
    // and down give 3 with three glyphs, but 1 with two.
    const Cas cas[] = {
        {1, true, false, false, 1}, {4, true, false, false, 1}, {2, false, false, false, 2},
        {1, false, false, false, 1}, {3, true, true, true, 3},   {4, true, true, false, 4},
        {3, true, true, false, 1},  {2, true, true, true, 1},   {4, false, false, false, 2},
    };
    QWidget forme;
    auto* b = new THvbsSkinButton(&forme);
    b->SetGroupIndex(1);  // a grouped button that is down shows its down face
    for (const Cas& c : cas) {
        b->SetNumGlyphs(c.Nombre);
        b->setEnabled(c.Enabled);
        // Sending Enter sets the hot state and Leave clears it. sendEvent delivers them at once,
        // before SetDown and the check.
        QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QEvent sortie(QEvent::Leave);
        QCoreApplication::sendEvent(b, c.Hot ? static_cast<QEvent*>(&entree) : &sortie);
        b->SetDown(c.Down);
        EXPECT_EQ(b->NumeroGlyphe(), c.Numero) << c.Nombre << c.Enabled << c.Hot << c.Down;
    }
}

// The button takes its caption from the action. A click triggers the action once, sets the
// dialog's result to Accepted and hides the dialog. Disabling the action disables the button.
TEST(SkinButton, ClicsActionsEtResultatModal) {
    QDialog dialogue;
    auto* bouton = new THvbsSkinButton(&dialogue);
    bouton->SetModalResult(QDialog::Accepted);
    QAction action(QStringLiteral("&Appliquer"));
    int executions = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++executions; });
    bouton->SetAction(&action);
    EXPECT_EQ(bouton->Caption(), QStringLiteral("&Appliquer"));
    Activer(dialogue);
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(executions, 1);
    EXPECT_EQ(dialogue.result(), QDialog::Accepted);
    EXPECT_FALSE(dialogue.isVisible());
    // OnClick, when set, is all that runs.
    int clics = 0;
    bouton->OnClick = [&] { ++clics; };
    bouton->CliquerBouton();
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(executions, 1);
    action.setEnabled(false);
    EXPECT_FALSE(bouton->isEnabled());
}

TEST(SkinButton, UnClicQuiLeveNeTraversePasQt) {
    QWidget forme;
    auto* bouton = new THvbsSkinButton(&forme);
    bouton->OnClick = [] { throw std::runtime_error("propriétaire"); };
    int erreurs = 0;
    // The handler counts the exceptions that OnClick raises, from the mouse click and from Return.
    // It captures erreurs by reference, so the previous handler is put back before the check and
    // the lambda does not outlive the counter.
    const auto precedent = DefinirGestionnaireExceptionIhm([&](std::exception_ptr) { ++erreurs; });
    Activer(forme);
    QTest::mouseClick(bouton, Qt::LeftButton);
    QTest::keyClick(bouton, Qt::Key_Return);
    DefinirGestionnaireExceptionIhm(precedent);
    EXPECT_EQ(erreurs, 2);
}
