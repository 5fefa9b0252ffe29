// The skinned memo: its outline, the external bar it drives and that
// scrolls it, one line per wheel notch, and its context menu.

#include "Ihm/Memo/SkinMemo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QTest>

namespace {

// A memo showing exactly ten lines, its bar beside it.
struct TMemoAffiche {
    // The form is the parent of both memo and bar, so Qt deletes them with it when the fixture
    // goes out of scope.
    QWidget forme;
    THvSkinMemo* memo = new THvSkinMemo(&forme);
    THvbsSkinScrollBar* barre = new THvbsSkinScrollBar(&forme);
    TMemoAffiche() {
        // The line height is measured on a capital and a descender, and the memo is made ten lines
        // plus half a line tall, so ten whole lines fit and an eleventh does not. For example,
        // with 15-pixel lines the memo is 157 pixels tall: ten lines fill 150 and the eleventh
        // would need 165.
        const int ligne = memo->fontMetrics().boundingRect(QStringLiteral("Wq")).height();
        memo->resize(200, 10 * ligne + ligne / 2);
        // The bar stands just right of the 200-pixel memo and is as tall as it.
        barre->setGeometry(200, 0, 16, memo->height());
        // From here on the memo drives this bar: the tests read its range, page and position, and
        // watch it being shown and hidden.
        memo->SetVScrollBar(barre);
        // The form is shown so that isVisible means something, because a child of a hidden form
        // never reports itself visible.
        forme.show();
    }
    // Lines are numbered from 1 and joined without a trailing newline, so n lines give exactly n
    // blocks; Lignes(3) gives "ligne 1\nligne 2\nligne 3".
    void Lignes(int n) {
        QStringList lignes;
        for (int i = 1; i <= n; ++i) lignes << QStringLiteral("ligne %1").arg(i);
        memo->setPlainText(lignes.join(QLatin1Char('\n')));
    }
};

// Flattens a menu into one string per action so that one comparison checks its whole content. A
// separator becomes "-", and a disabled item gets " (grisé)" after its caption.
QStringList ItemsMenu(const QMenu* menu) {
    QStringList items;
    for (const QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-")
                                   : a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (grisé)")));
    return items;
}

// The event is sent synchronously, so the menu the memo built for it already exists when
// MenuContextuel is read.
QMenu* OuvrirMenuMemo(THvSkinMemo& memo, QContextMenuEvent::Reason raison = QContextMenuEvent::Mouse) {
    QContextMenuEvent evenement(raison, QPoint(5, 5), memo.mapToGlobal(QPoint(5, 5)));
    // A click reaches the text's viewport; a key, the memo.
    QCoreApplication::sendEvent(raison == QContextMenuEvent::Mouse ? memo.viewport() : &memo, &evenement);
    // Returns the memo's own built menu even when an owner's menu was shown instead; the last test
    // relies on this.
    return memo.MenuContextuel();
}

}  // namespace

// Defaults of a memo built without a parent.
TEST(SkinMemo, ContourArrondi) {
    THvSkinMemo memo;
    EXPECT_EQ(memo.GetRayonCourbure(), 2);
    EXPECT_EQ(memo.GetCoinsArrondis(), kTousLesCoins);
    EXPECT_FALSE(memo.GetParentRayonCourbure());
    EXPECT_FALSE(memo.GetParentCoinsArrondis());
    EXPECT_TRUE(memo.GetBordure());
    EXPECT_EQ(memo.GetLargeurBordure(), 1u);
    EXPECT_EQ(memo.GetCouleurBordure().CouleurActive(), 0x00B3B3B3u);
    // The memo's built-in vertical bar is always off, because scrolling is shown on an external
    // bar. QFrame draws no frame while GetBordure reports a 1-pixel border.
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo.frameShape(), QFrame::NoFrame);
}

TEST(SkinMemo, DixEtOnzeLignes) {
    TMemoAffiche m;
    m.Lignes(10);
    // Ten lines fit the fixture exactly, so no scrolling is needed and the bar stays hidden with a
    // maximum of 0.
    EXPECT_FALSE(m.barre->isVisible());
    EXPECT_EQ(m.barre->Max(), 0);
    m.Lignes(11);
    ASSERT_TRUE(m.barre->isVisible());
    EXPECT_EQ(m.barre->Min(), 0);
    EXPECT_EQ(m.barre->Max(), 11);
    EXPECT_EQ(m.barre->PageSize(), 11);
    EXPECT_EQ(m.barre->Position(), 0);
    // Hiding the memo also hides the bar, even though the bar is the memo's sibling on the form
    // and not its child.
    m.memo->hide();
    EXPECT_FALSE(m.barre->isVisible());
}

TEST(SkinMemo, LaBarreFaitDefilerEtLaMoletteUneLigne) {
    TMemoAffiche m;
    // Thirty lines leave room to scroll both down and up from position 7.
    m.Lignes(30);
    // The external bar's position is passed on to the memo's internal vertical scroll bar.
    m.barre->SetPosition(7);
    EXPECT_EQ(m.memo->verticalScrollBar()->value(), 7);
    // A delta of -360 is three 120-unit notches downward, yet the memo moves by a single line.
    QWheelEvent bas(QPointF(5, 5), m.memo->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -360), Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m.memo->viewport(), &bas);
    EXPECT_EQ(m.memo->verticalScrollBar()->value(), 8);  // one line, however far the wheel turned
    EXPECT_EQ(m.barre->Position(), 8);
    // One notch up moves back by one line, and the external bar follows the memo.
    QWheelEvent haut(QPointF(5, 5), m.memo->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m.memo->viewport(), &haut);
    EXPECT_EQ(m.barre->Position(), 7);
    // A click on the bar's down button.
    QTest::mouseClick(m.barre, Qt::LeftButton, {}, QPoint(8, m.barre->height() - 4));
    EXPECT_EQ(m.memo->verticalScrollBar()->value(), 8);
}

TEST(SkinMemo, MenuContextuel) {
    TMemoAffiche m;
    m.Lignes(3);
    // The clipboard is cleared so that Coller is greyed in the read-only pass, whatever the
    // desktop clipboard held before.
    QApplication::clipboard()->clear();
    QTextCursor curseur = m.memo->textCursor();
    curseur.setPosition(0);
    // The first four characters are selected, so Copier is enabled even while the memo is
    // read-only.
    curseur.setPosition(4, QTextCursor::KeepAnchor);
    m.memo->setTextCursor(curseur);
    m.memo->setReadOnly(true);
    QMenu* vu = nullptr;
    // OnPopup receives the menu the memo built; the test keeps it to check that it is the same
    // menu MenuContextuel returns.
    m.memo->OnPopup = [&](QMenu* menu) { vu = menu; };
    QMenu* menu = OuvrirMenuMemo(*m.memo);
    EXPECT_EQ(vu, menu);
    EXPECT_EQ(ItemsMenu(menu), (QStringList{"Annuler (grisé)", "-", "Couper (grisé)", "Copier", "Coller (grisé)",
                                            "Supprimer (grisé)", "-", "Sélectionner tout"}));
    menu->hide();
    m.memo->setReadOnly(false);
    // With the memo editable, all text selected and the clipboard filled, Couper, Coller and
    // Supprimer become enabled and Sélectionner tout is greyed.
    m.memo->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("x"));
    // A keyboard request goes to the memo itself rather than to its viewport.
    menu = OuvrirMenuMemo(*m.memo, QContextMenuEvent::Keyboard);
    EXPECT_EQ(ItemsMenu(menu), (QStringList{"Annuler (grisé)", "-", "Couper", "Copier", "Coller", "Supprimer", "-",
                                            "Sélectionner tout (grisé)"}));
    // From the keyboard, at the centre of the memo.
    EXPECT_TRUE(menu->geometry().contains(m.memo->mapToGlobal(m.memo->rect().center())) ||
                menu->pos() == m.memo->mapToGlobal(m.memo->rect().center()));
    menu->hide();

    // The owner's menu, when given, is used instead.
    QMenu propre;
    propre.addAction(QStringLiteral("propre"));
    // From now on the owner's menu replaces the memo's built menu.
    m.memo->SetPopupMenu(&propre);
    // This is read before the owner's menu is shown, to check afterwards that the memo's own menu
    // was not replaced or rebuilt.
    QPointer<QMenu> avant = m.memo->MenuContextuel();
    OuvrirMenuMemo(*m.memo);
    EXPECT_TRUE(propre.isVisible());
    EXPECT_EQ(m.memo->MenuContextuel(), avant);
    propre.hide();
}
