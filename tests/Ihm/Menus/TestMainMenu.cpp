// The main menu: its settings, measuring bar and submenu items, title items
// in the title font never highlighted, its own picture list, opening a
// submenu with the mouse.

#include "Ihm/Menus/MainMenu.h"
#include "Ihm/Menus/MenuUtilitaires.h"

#include "HarnaisIhm/References.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

namespace {

// The item gets a no-op click handler through SurClic. An action added without one, like "Titre"
// below, counts as a title, so this keeps plain items from being treated as titles.
QAction* Item(QMenu& menu, const QString& libelle) {
    QAction* item = menu.addAction(libelle);
    TMenuUtilitaires::SurClic(*item, [] {});
    return item;
}

}  // namespace

// Defaults set by the constructor. isNativeMenuBar is false, so the widget draws the bar itself
// rather than handing it to the platform's menu bar.
TEST(MainMenu, ReglagesALaConstruction) {
    THvMainMenu menu;
    const TParametresMenu& p = menu.Parametres();
    EXPECT_EQ(p.MenuItemHeight, 21);
    EXPECT_EQ(p.SeparatorHeight, 10);
    EXPECT_EQ(p.BarWidth, 26);
    EXPECT_EQ(p.BarColor, clBtnFace);
    EXPECT_EQ(p.Color, 0x00FFFFFFu);
    EXPECT_EQ(p.SeparatorColor, 0x00808080u);
    EXPECT_EQ(p.SelectedColor, clHighlight);
    EXPECT_EQ(p.SelectedBorderColor, clHighlight);
    EXPECT_EQ(p.FontColor, 0x00FFFFFFu);
    EXPECT_FALSE(p.FlatMenu);
    EXPECT_TRUE(p.Degrade);
    EXPECT_EQ(p.FontMenuTitre.family(), QStringLiteral("Arial"));
    EXPECT_TRUE(p.FontMenuTitre.bold());
    EXPECT_FALSE(menu.isNativeMenuBar());
}

TEST(MainMenu, MesureDesItems) {
    THvMainMenu barre;
    TMenuDessine* fichier = barre.AjouterMenu(QStringLiteral("&Fichier"));
    QAction* ouvrir = Item(*fichier, QStringLiteral("Ouvrir"));
    QAction* enregistrer = Item(*fichier, QStringLiteral("Enregistrer"));
    enregistrer->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    QAction* separateur = fichier->addSeparator();
    // Expected widths use the same system menu font as the style, so the sizes hold on any
    // platform.
    const QFontMetrics m(TMenuUtilitaires::Menu_GetSystemFont());
    const TStyleMenu& style = barre.Style();
    // A bar item is as wide as its caption.
    EXPECT_EQ(style.MesurerItem(*fichier->menuAction(), 0, true),
              QSize(m.horizontalAdvance(QStringLiteral("Fichier")), 21));
    // The item at index 0 is 25 pixels tall, while the item at index 1 gets the MenuItemHeight
    // default of 21. Each width is the caption plus any shortcut, plus the BarWidth default of 26,
    // plus 40.
    EXPECT_EQ(style.MesurerItem(*ouvrir, 0, false), QSize(m.horizontalAdvance(QStringLiteral("Ouvrir")) + 26 + 40, 25));
    EXPECT_EQ(style.MesurerItem(*enregistrer, 1, false),
              QSize(m.horizontalAdvance(QStringLiteral("Enregistrer")) + m.horizontalAdvance(QStringLiteral("Ctrl+S")) + 26 + 40,
                    21));
    // A separator is as tall as the SeparatorHeight default of 10.
    EXPECT_EQ(style.MesurerItem(*separateur, 2, false).height(), 10);
    // Once laid out, the submenu uses the style's measures for its item geometry. AjouterMenu has
    // also given the submenu the bar's style object.
    fichier->adjustSize();
    EXPECT_EQ(fichier->actionGeometry(ouvrir).height(), 25);
    EXPECT_EQ(fichier->actionGeometry(separateur).height(), 10);
    EXPECT_EQ(fichier->style(), &barre.Style());
}

TEST(MainMenu, TitreCentreEnGrasJamaisSurligne) {
    THvMainMenu barre;
    // The gradient is turned off so the background is drawn without it while the pixels are
    // inspected.
    barre.Parametres().Degrade = false;
    TMenuDessine* menu = barre.AjouterMenu(QStringLiteral("Menu"));
    // Added without a click handler, this item is a title.
    QAction* titre = menu->addAction(QStringLiteral("Titre"));
    Item(*menu, QStringLiteral("Choix"));
    const TStyleMenu& style = barre.Style();
    // The title font has FontMenuTitre's family and weight at an 11-pixel size.
    const QFont police = style.PoliceItem(*titre, true, false);
    EXPECT_EQ(police.family(), QStringLiteral("Arial"));
    EXPECT_TRUE(police.bold());
    EXPECT_EQ(police.pixelSize(), 11);
    menu->adjustSize();
    // The title is made the active action, the state in which an ordinary item would be filled
    // with clHighlight.
    menu->setActiveAction(titre);
    const QImage image = Capturer(*menu);
    const QRect zone = menu->actionGeometry(titre);
    // gauche starts at the right edge and droite at the left, so each dark pixel pulls them
    // inward; in the end they hold the leftmost and rightmost text pixels.
    int surligne = 0, gauche = zone.right(), droite = zone.left();
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            surligne += image.pixelColor(x, y) == CouleurQt(clHighlight);
            // Pixels with a grey level below 100 count as text ink.
            if (qGray(image.pixel(x, y)) < 100) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
        }
    EXPECT_EQ(surligne, 0);
    // Centred: as much room on each side, within a pixel or two.
    EXPECT_NEAR(gauche - zone.left(), zone.right() - droite, 2);
}

TEST(MainMenu, ImagesPropresEtCocheSysteme) {
    THvMainMenu barre;
    EXPECT_EQ(barre.Images(), nullptr);
    // Images reflects the last SetImages call, and nullptr clears it.
    const QList<QImage> images{QImage(16, 16, QImage::Format_RGB32)};
    barre.SetImages(&images);
    ASSERT_NE(barre.Images(), nullptr);
    EXPECT_EQ(barre.Images()->size(), 1);
    barre.SetImages(nullptr);
    EXPECT_EQ(barre.Images(), nullptr);

    // A checked item without a picture: the check mark, in its black frame.
    barre.Parametres().Degrade = false;
    // A green CheckedColor makes the fill behind the check mark easy to tell apart from the black
    // frame and the mark.
    barre.Parametres().CheckedColor = 0x0000FF00;
    TMenuDessine* menu = barre.AjouterMenu(QStringLiteral("Affichage"));
    Item(*menu, QStringLiteral("Premier"));
    QAction* coche = Item(*menu, QStringLiteral("Coché"));
    coche->setCheckable(true);
    coche->setChecked(true);
    menu->adjustSize();
    const QImage image = Capturer(*menu);
    const QRect zone = menu->actionGeometry(coche);
    // The probes are placed relative to x: x-2 on the frame line, x-1 in the green fill, and x+6,
    // two rows lower, on the mark's ring.
    const int x = zone.left() + 4;
    EXPECT_EQ(image.pixelColor(x - 2, zone.top() + 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(x - 1, zone.top() + 2), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(x + 2 + 4, zone.top() + 3 + 2), QColor(Qt::black));  // top of the ring
}

TEST(MainMenu, OuvertureDUnSousMenuALaSouris) {
    QWidget fenetre;
    // The bar is a child of the window, so it is deleted with it.
    auto* barre = new THvMainMenu(&fenetre);
    TMenuDessine* menu = barre->AjouterMenu(QStringLiteral("Fichier"));
    bool ouvert = false;
    Item(*menu, QStringLiteral("Ouvrir"));
    QObject::connect(menu, &QMenu::aboutToShow, [&] { ouvert = true; });
    fenetre.resize(300, 100);
    barre->resize(300, barre->sizeHint().height());
    fenetre.show();
    // The test waits until the window is exposed so that the synthetic click reaches a mapped bar.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(menu->menuAction()).center());
    EXPECT_TRUE(ouvert);
    EXPECT_TRUE(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    // Escape leaves the bar as well: no item stays highlighted.
    QCoreApplication::processEvents();
    EXPECT_EQ(barre->activeAction(), nullptr);
}
