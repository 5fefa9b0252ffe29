// The skinned gauge, panels, slider, edits and list box.

#include "Ihm/ControlesSkin/SkinEdit.h"
#include "Ihm/ControlesSkin/SkinGauge.h"
#include "Ihm/ControlesSkin/SkinListBox.h"
#include "Ihm/ControlesSkin/HvbsSkinPanel.h"
#include "Ihm/ControlesSkin/SkinSlider.h"
#include "Ihm/Couleurs/UtilitairesCouleur.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Regions/PanneauEssai.h"

#include "HarnaisIhm/References.h"
#include "Ihm/ControlesSkin/SkinGenere.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QTest>

namespace {

// Finds the named element and returns its picture from the skin's image list, as a reference into
// the skin data, using the element's Image index.
const QImage& ImageDuSkin(THvbsSkinData& skin, const QString& element) {
    return skin.Images()[skin.Element(element)->Image];
}

// Crops the given picture to the "barre" zone of the skin's "gauge" element and returns that
// crop's dominant colour. A gauge's own copy is therefore measured on the same rectangle as the
// shared picture.
TColor DominanteBarre(THvbsSkinData& skin, const QImage& image) {
    return TUtilitairesCouleur::CouleurDominante(image.copy(skin.Element(QStringLiteral("gauge"))->Zone(QStringLiteral("barre"))));
}

}  // namespace

// A gauge recolours a private copy of the skin's gauge picture and leaves the shared one
// untouched.
TEST(SkinGauge, CopiePriveeRecoloree) {
    const auto skin = SkinGenere();
    // A value copy made before any gauge gets the skin, so later comparisons are against the
    // untouched picture.
    const QImage partagee = ImageDuSkin(*skin, QStringLiteral("gauge"));
    const TColor dominante = DominanteBarre(*skin, partagee);

    // Already that colour: the copy is the skin's picture.
    THvbsSkinGauge pareille;
    // The colour is set before the skin data, so when the skin arrives nothing needs changing and
    // the gauge can show the skin's own picture.
    pareille.SetHvCouleur(dominante);
    pareille.SetHvSkinData(skin.get());
    EXPECT_EQ(pareille.ImageJauge(), partagee);

    THvbsSkinGauge jauge;
    // The defaults before any skin data are the green 0x0033FF33 and a height of 17.
    EXPECT_EQ(jauge.HvCouleur(), 0x0033FF33u);
    EXPECT_EQ(jauge.height(), 17);
    jauge.SetHvSkinData(skin.get());
    EXPECT_NE(jauge.ImageJauge(), partagee);
    const TColor verte = DominanteBarre(*skin, jauge.ImageJauge());
    // Changing the colour after the skin is set recolours again, and the bar's dominant colour
    // moves away from the green.
    jauge.SetHvCouleur(0x000000FF);
    EXPECT_NE(DominanteBarre(*skin, jauge.ImageJauge()), verte);
    EXPECT_EQ(ImageDuSkin(*skin, QStringLiteral("gauge")), partagee);  // never the shared picture
}

// Values stay in range: 150 is clamped to the default maximum of 100, lowering the maximum to 10
// pulls the value down to 10, and a minimum of 20 above the maximum raises both the maximum and
// the value to 20.
TEST(SkinGauge, ValeursBornees) {
    THvbsSkinGauge jauge;
    jauge.SetValue(150);
    EXPECT_EQ(jauge.Value(), 100);
    jauge.SetMaxValue(10);
    EXPECT_EQ(jauge.Value(), 10);
    jauge.SetMinValue(20);
    EXPECT_EQ(jauge.MaxValue(), 20);
    EXPECT_EQ(jauge.Value(), 20);
}

TEST(SkinPanel, HauteurEtRectangleDEdition) {
    THvbsSkinPanelEdit panneau;
    panneau.resize(50, 17);
    // At 50×17 the edit area is inset by 2 pixels on each side and 1 pixel top and bottom: 50 − 4
    // = 46 wide and 17 − 2 = 15 high.
    EXPECT_EQ(panneau.RectangleEdition(), QRect(2, 1, 46, 15));
    EXPECT_TRUE(panneau.font().bold());
    EXPECT_EQ(THvbsSkinPanel().height(), 17);
}

TEST(SkinSlider, CouleurDuJeuEtSouris) {
    const auto skin = SkinGenere();
    THvbsSkinSlider glissiere;
    EXPECT_EQ(glissiere.height(), 17);
    glissiere.SetHvSkinData(skin.get());
    // The skin data give the slider its colour set's CouleurLight.
    EXPECT_EQ(glissiere.Couleur(), skin->SkinJeuxCouleurs().CouleurLight);
    int changements = 0;
    // The handler is hooked after the skin data are set, so only the three user moves below are
    // counted.
    glissiere.OnChange = [&] { ++changements; };
    glissiere.show();
    // A click on the rightmost column gives 10, the Left key then steps down by 1 and Home goes
    // back to 0.
    QTest::mouseClick(&glissiere, Qt::LeftButton, {}, QPoint(glissiere.width() - 1, 8));
    EXPECT_EQ(glissiere.Value(), 10);
    QTest::keyClick(&glissiere, Qt::Key_Left);
    EXPECT_EQ(glissiere.Value(), 9);
    QTest::keyClick(&glissiere, Qt::Key_Home);
    EXPECT_EQ(glissiere.Value(), 0);
    EXPECT_EQ(changements, 3);
}

namespace {

// Sends a mouse context-menu event at (5, 5) straight to the control. The last QMenu child is
// taken as the menu just opened, which matters while an older menu is still alive, and null is
// returned if the control has none.
QMenu* OuvrirMenu(QWidget& controle) {
    QContextMenuEvent evenement(QContextMenuEvent::Mouse, QPoint(5, 5), controle.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&controle, &evenement);
    return controle.findChildren<QMenu*>().isEmpty() ? nullptr : controle.findChildren<QMenu*>().constLast();
}

// The menu's items: caption and whether enabled ("-" for separators).
QStringList Items(const QMenu* menu) {
    QStringList items;
    // A separator is shown as "-" whatever its state, and only real actions carry the " (grisé)"
    // suffix.
    for (const QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (grisé)")));
    return items;
}

}  // namespace

TEST(SkinEdit, HauteurEtDebutDuTexteEnPartant) {
    QWidget forme;
    auto* edition = new THvbsSkinEdit(&forme);
    auto* autre = new THvbsSkinPasswordEdit(&forme);
    autre->move(0, 30);
    EXPECT_EQ(edition->height(), 17);
    EXPECT_EQ(autre->echoMode(), QLineEdit::Password);
    forme.show();
    forme.activateWindow();
    // Focus moves only reach an active window, so the test stops here if the window is never
    // activated.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forme));
    edition->setFocus();
    edition->setText(QString(200, QLatin1Char('x')));
    edition->setCursorPosition(200);
    autre->setFocus();
    // Leaving the edit puts the cursor back at 0, so the start of the 200-character text is what
    // stays in view.
    EXPECT_EQ(edition->cursorPosition(), 0);
}

TEST(SkinEdit, MenuContextuel) {
    THvbsSkinEdit edition;
    edition.show();
    QApplication::clipboard()->setText(QStringLiteral("presse-papiers"));
    edition.setText(QStringLiteral("abc"));
    edition.setSelection(0, 2);
    // Undo is disabled because nothing has been done yet; Cut, Copy and Delete need the "ab"
    // selection; Paste needs the clipboard text; Select all is enabled because not all the text is
    // selected.
    EXPECT_EQ(Items(OuvrirMenu(edition)),
              (QStringList{"Annuler (grisé)", "-", "Couper", "Copier", "Coller", "Supprimer", "-", "Sélectionner tout"}));
    // The open menu is hidden before the next request, which, as the next test shows, lets the
    // control release it.
    edition.MenuContextuel()->hide();
    edition.setReadOnly(true);
    // When read-only, only Copy survives among the editing commands, because it does not change
    // the text.
    EXPECT_EQ(Items(OuvrirMenu(edition)), (QStringList{"Annuler (grisé)", "-", "Couper (grisé)", "Copier",
                                                       "Coller (grisé)", "Supprimer (grisé)", "-", "Sélectionner tout"}));
    edition.MenuContextuel()->hide();
    edition.setReadOnly(false);
    edition.selectAll();
    QApplication::clipboard()->clear();
    // An emptied clipboard disables Paste, and a full selection disables Select all.
    EXPECT_EQ(Items(OuvrirMenu(edition)), (QStringList{"Annuler (grisé)", "-", "Couper", "Copier", "Coller (grisé)",
                                                       "Supprimer", "-", "Sélectionner tout (grisé)"}));
    // Its commands act on the edit.
    edition.MenuContextuel()->actions().at(5)->trigger();
    EXPECT_TRUE(edition.text().isEmpty());
    EXPECT_TRUE(edition.isUndoAvailable());
    EXPECT_EQ(Items(OuvrirMenu(edition)).at(0), QStringLiteral("Annuler"));
    edition.MenuContextuel()->hide();
}

// A menu replaced while it is still open survives deferred deletions until it is hidden, and is
// then released at the next flush.
TEST(SkinEdit, LAncienMenuEstLibereUneFoisFerme) {
    THvbsSkinEdit edition;
    edition.show();
    QPointer<QMenu> premier = OuvrirMenu(edition);
    ASSERT_TRUE(premier);
    ASSERT_TRUE(premier->isVisible());
    // A second request while the first menu is open: it stays until closed.
    QPointer<QMenu> second = OuvrirMenu(edition);
    ASSERT_NE(second, premier);
    // The first menu is still visible, so this flush must keep it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(premier);
    premier->hide();
    // Once the first menu is hidden, the flush destroys it and its QPointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(premier);
    EXPECT_TRUE(second);
    second->hide();
    OuvrirMenu(edition)->hide();  // one closed already goes at once
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);
}

// Skin data pushed to the container reach the child list box. The list box calls
// OnPostInitSkinData with the same pointer, paints its Base with CouleurLight and passes the skin
// to its own vertical bar.
TEST(SkinListBox, CouleurEvenementEtBarres) {
    const auto skin = SkinGenere();
    TPanneauEssai forme;
    auto* liste = new THvbsSkinListBox(&forme);
    liste->resize(100, 60);
    THvbsSkinData* recue = nullptr;
    // The handler is hooked before the container receives the skin, or the pointer would never be
    // recorded.
    liste->OnPostInitSkinData = [&](THvbsSkinData* s) { recue = s; };
    forme.SetHvSkinData(skin.get());
    EXPECT_EQ(recue, skin.get());
    EXPECT_EQ(liste->palette().color(QPalette::Base), CouleurQt(skin->SkinJeuxCouleurs().CouleurLight));
    EXPECT_EQ(liste->BarreVerticale().GetHvSkinData(), skin.get());

    forme.show();
    // While the list is empty there is nothing to scroll, so the skinned bar stays hidden.
    EXPECT_FALSE(liste->BarreVerticale().isVisible());
    for (int i = 0; i < 40; ++i) liste->addItem(QStringLiteral("élément %1").arg(i));
    // Lets the list update its scroll range after 40 rows overflow its 60 pixels, before the bar's
    // visibility is checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(liste->BarreVerticale().isVisible());
    // Position stays in step both ways: the skinned bar drives the list's own scroll bar and is
    // driven by it.
    liste->BarreVerticale().SetPosition(5);
    EXPECT_EQ(liste->verticalScrollBar()->value(), 5);
    liste->verticalScrollBar()->setValue(7);
    EXPECT_EQ(liste->BarreVerticale().Position(), 7);
}
