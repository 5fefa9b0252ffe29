// The owner-drawn popup menu: item kinds, measuring, the visible-item
// helpers, title items never highlighted, the rounded flat window, popping
// up and closing by mouse and key, the skin colours, owner queries that
// raise while painting.

#include "Ihm/Menus/MenuUtilitaires.h"
#include "HarnaisIhm/ExceptionsRecues.h"
#include "Ihm/Menus/PopupMenu.h"

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Couleurs/UtilitairesCouleur.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Regions/PanneauEssai.h"
#include "Ihm/GestionSkin/SkinData.h"

#include "HarnaisIhm/Contraste.h"
#include "HarnaisIhm/References.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

// Adds an item whose click runs clic, a no-op by default. SurClic is what keeps the item from
// counting as a title.
QAction* ElementPopup(QMenu& menu, const QString& libelle, std::function<void()> clic = [] {}) {
    QAction* item = menu.addAction(libelle);
    TMenuUtilitaires::SurClic(*item, std::move(clic));
    return item;
}

// Counts the colour's pixels in a rectangle of the picture.
int Pixels(const QImage& image, const QRect& zone, TColor couleur) {
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) n += image.pixelColor(x, y) == CouleurQt(couleur);
    return n;
}


}  // namespace

// An item with a click handler is not a title; a plain captioned action is. A "-" caption makes a
// separator that is not a title, and a submenu's action is not a title either.
TEST(MenuUtilitaires, SortesDItems) {
    QMenu menu;
    QAction* clic = ElementPopup(menu, QStringLiteral("&Ouvrir"));
    QAction* titre = menu.addAction(QStringLiteral("Titre"));
    QAction* tiret = menu.addAction(QStringLiteral("-"));
    QAction* separateur = menu.addSeparator();
    QMenu* sousMenu = menu.addMenu(QStringLiteral("Plus"));
    EXPECT_FALSE(TMenuUtilitaires::EstTitre(*clic));
    EXPECT_TRUE(TMenuUtilitaires::EstTitre(*titre));
    EXPECT_TRUE(TMenuUtilitaires::EstSeparateur(*tiret));
    EXPECT_FALSE(TMenuUtilitaires::EstTitre(*tiret));
    EXPECT_TRUE(TMenuUtilitaires::EstSeparateur(*separateur));
    EXPECT_FALSE(TMenuUtilitaires::EstTitre(*sousMenu->menuAction()));
    // ImageIndex is -1 until SetImageIndex gives the item a picture.
    EXPECT_EQ(TMenuUtilitaires::ImageIndex(*clic), -1);
    TMenuUtilitaires::SetImageIndex(*clic, 2);
    EXPECT_EQ(TMenuUtilitaires::ImageIndex(*clic), 2);
    // A single & is dropped, including a trailing one, and && becomes &: "&Fichier && co&" gives
    // "Fichier & co".
    EXPECT_EQ(TMenuUtilitaires::SansMnemonique(QStringLiteral("&Fichier && co&")), QStringLiteral("Fichier & co"));
}

TEST(MenuUtilitaires, ItemsVisibles) {
    QMenu menu;
    QAction* a = ElementPopup(menu, QStringLiteral("a"));
    QAction* b = ElementPopup(menu, QStringLiteral("b"));
    QAction* c = ElementPopup(menu, QStringLiteral("c"));
    QAction* d = ElementPopup(menu, QStringLiteral("d"));
    // Only b, at index 1, stays visible.
    a->setVisible(false);
    c->setVisible(false);
    d->setVisible(false);
    EXPECT_EQ(TMenuUtilitaires::GetFirstVisibleMenuIndex(menu), 1);
    EXPECT_EQ(TMenuUtilitaires::GetLastVisibleMenuIndex(menu), 1);
    // Followed only by invisible items: the last visible one.
    EXPECT_TRUE(TMenuUtilitaires::IsLastMenuVisible(menu, *b));
    EXPECT_FALSE(TMenuUtilitaires::IsLastMenuVisible(menu, *a));  // invisible
    c->setVisible(true);
    EXPECT_FALSE(TMenuUtilitaires::IsLastMenuVisible(menu, *b));
    EXPECT_TRUE(TMenuUtilitaires::IsLastMenuVisible(menu, *c));
    // An action that is not in the menu is never its last visible item.
    QAction ailleurs(QStringLiteral("x"));
    EXPECT_FALSE(TMenuUtilitaires::IsLastMenuVisible(menu, ailleurs));
    QMenu vide;
    // An empty menu gives 0 for both first and last, the same as a menu whose visible item is at
    // index 0.
    EXPECT_EQ(TMenuUtilitaires::GetFirstVisibleMenuIndex(vide), 0);
    EXPECT_EQ(TMenuUtilitaires::GetLastVisibleMenuIndex(vide), 0);
}

TEST(PopupMenu, MesureDesItems) {
    THvPopupMenu menu;
    EXPECT_TRUE(menu.OwnerDraw());
    // SetOwnerDraw(false) has no effect, and OwnerDraw stays true.
    menu.SetOwnerDraw(false);
    EXPECT_TRUE(menu.OwnerDraw());
    QAction* premier = ElementPopup(menu, QStringLiteral("&Copier"));
    premier->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    QAction* second = ElementPopup(menu, QStringLiteral("Coller"));
    QAction* separateur = menu.addSeparator();
    menu.Parametres().SeparatorHeight = 10;
    const QFontMetrics m(TMenuUtilitaires::Menu_GetSystemFont());
    const TStyleMenu& style = menu.Style();
    // Each width is the text widths plus 40: caption and shortcut for the item at index 0, which
    // is 25 tall, and the caption alone for the item at index 1, which is 21 tall.
    EXPECT_EQ(style.MesurerItem(*premier, 0, false),
              QSize(m.horizontalAdvance(QStringLiteral("Copier")) + m.horizontalAdvance(QStringLiteral("Ctrl+C")) + 20 + 20, 25));
    EXPECT_EQ(style.MesurerItem(*second, 1, false), QSize(m.horizontalAdvance(QStringLiteral("Coller")) + 40, 21));
    EXPECT_EQ(style.MesurerItem(*separateur, 2, false).height(), 10);
    // Laid out by the menu: items one under the other at those heights.
    // The last visible item reaches 7 pixels lower.
    menu.adjustSize();
    EXPECT_EQ(menu.actionGeometry(premier).height(), 25);
    EXPECT_EQ(menu.actionGeometry(second).top(), 25);
    EXPECT_EQ(menu.actionGeometry(separateur).height(), 10 + 7);
    // 25 + 21 + 10 + 7 = 63: the menu is exactly the sum of its laid-out items.
    EXPECT_EQ(menu.height(), 25 + 21 + 10 + 7);
    EXPECT_GE(menu.width(), style.MesurerItem(*premier, 0, false).width());
}

TEST(PopupMenu, DernierItemVisibleRallonge) {
    const struct {
        const char* Nom;
        QList<bool> Visibles;  // of three items
        QList<int> Hauteurs;   // of the visible ones
    } cas[] = {
        {"trois", {true, true, true}, {25, 21, 28}},
        {"le dernier caché", {true, true, false}, {25, 28}},
        {"seul visible, aussi le premier", {false, true, false}, {21 + 7}},
        {"un seul", {true, false, false}, {25 + 7}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        THvPopupMenu menu;
        QList<QAction*> items;
        for (int i = 0; i < 3; ++i) {
            items << ElementPopup(menu, QStringLiteral("Item %1").arg(i));
            items.back()->setVisible(c.Visibles[i]);
        }
        menu.adjustSize();
        QList<int> hauteurs;
        int total = 0;
        for (QAction* item : items)
            if (item->isVisible()) {
                hauteurs << menu.actionGeometry(item).height();
                total += hauteurs.back();
            }
        EXPECT_EQ(hauteurs, c.Hauteurs);
        // The window height equals the sum of the visible items, so there is no padding around
        // them.
        EXPECT_EQ(menu.height(), total);
    }
}

TEST(PopupMenu, TitreJamaisSurligneEtFenetreArrondie) {
    THvPopupMenu menu;
    menu.Parametres().Degrade = false;
    QAction* titre = menu.addAction(QStringLiteral("Sécurité"));
    menu.adjustSize();
    menu.setActiveAction(titre);
    const QImage image = Capturer(menu);
    // An active title paints no pixel in SelectedColor.
    EXPECT_EQ(Pixels(image, image.rect(), menu.Parametres().SelectedColor), 0);
    EXPECT_GT(Pixels(image, image.rect(), 0x00000000), 0);  // text, in black

    // Flat, radius 8: the top-left corner square, the three others round.
    const QRect r = menu.rect();
    const QRegion masque = menu.mask();
    // The corner probes hit the mask's rounded cut-outs, and the centre stays inside the window.
    EXPECT_TRUE(masque.contains(r.topLeft()));
    EXPECT_FALSE(masque.contains(r.topRight()));
    EXPECT_FALSE(masque.contains(r.bottomLeft()));
    EXPECT_FALSE(masque.contains(r.bottomRight()));
    EXPECT_TRUE(masque.contains(r.center()));
    // With FlatMenu off, the mask built on the next resize is empty; capturing the menu makes that
    // resize take effect first.
    menu.Parametres().FlatMenu = false;
    menu.resize(menu.width() + 1, menu.height());
    (void)Capturer(menu);  // the resize reaches the menu
    EXPECT_TRUE(menu.mask().isEmpty());
}

TEST(PopupMenu, OuvertureClicEtFermeture) {
    THvPopupMenu menu;
    QStringList suite;
    menu.OnInitBeforePopup = [&] { suite << QStringLiteral("avant"); };
    menu.OnPopupClosed = [&] { suite << QStringLiteral("fermé"); };
    QAction* ouvrir = ElementPopup(menu, QStringLiteral("Ouvrir"), [&] { suite << QStringLiteral("Ouvrir"); });
    ElementPopup(menu, QStringLiteral("Fermer"), [&] { suite << QStringLiteral("Fermer"); });

    // Popup(x, y) puts the menu's top-left corner at those screen coordinates.
    menu.Popup(200, 150);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), QPoint(200, 150));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(ouvrir).center());
    EXPECT_FALSE(menu.isVisible());
    // OnInitBeforePopup runs before the menu shows, and OnPopupClosed runs on closing, before the
    // chosen item's click handler.
    EXPECT_EQ(suite, QStringList({QStringLiteral("avant"), QStringLiteral("fermé"), QStringLiteral("Ouvrir")}));

    // Escape closes without a click; Down then Return chooses the first item.
    suite.clear();
    menu.Popup(10, 10);
    QTest::keyClick(&menu, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
    // Escape closes the menu without running any handler.
    EXPECT_EQ(suite, QStringList({QStringLiteral("avant"), QStringLiteral("fermé")}));
    suite.clear();
    menu.Popup(10, 10);
    // No item is active when the menu opens, so the first Down selects Ouvrir and the second
    // selects Fermer; Return then runs Fermer's handler after the closing.
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Return);
    EXPECT_EQ(suite, QStringList({QStringLiteral("avant"), QStringLiteral("fermé"), QStringLiteral("Fermer")}));
}

TEST(PopupMenu, LesExceptionsDuProprietaireNeTraversentPasQt) {
    // The owner's callbacks raise while painting (OnCustomText), on closing and on the click.
    // Their messages must end up in TExceptionsRecues instead of passing through Qt's event
    // dispatch.
    const TExceptionsRecues exceptions;
    THvPopupMenu menu;
    menu.Parametres().OnCustomText = [](const QAction&) -> QString { throw std::runtime_error("texte"); };
    menu.OnPopupClosed = [] { throw std::runtime_error("fermeture"); };
    QAction* item = ElementPopup(menu, QStringLiteral("Ouvrir"), [] { throw std::runtime_error("clic"); });
    menu.Popup(0, 0);
    (void)Capturer(menu);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
    EXPECT_TRUE(exceptions.Messages.contains(QStringLiteral("texte")));
    EXPECT_TRUE(exceptions.Messages.contains(QStringLiteral("fermeture")));
    EXPECT_TRUE(exceptions.Messages.contains(QStringLiteral("clic")));
}

// A submenu gets the menu's style whether it is created by AjouterSousMenu or added later through
// QMenu::addMenu.
TEST(PopupMenu, SousMenusAccrochesALeurAjout) {
    THvPopupMenu menu;
    TMenuDessine* sousMenu = menu.AjouterSousMenu(QStringLiteral("Plus"));
    auto* tardif = new QMenu(QStringLiteral("Tardif"), &menu);
    menu.addMenu(tardif);
    EXPECT_EQ(sousMenu->style(), &menu.Style());
    EXPECT_EQ(tardif->style(), &menu.Style());
}

TEST(SkinPopupMenu, CouleursDuSkinDuControle) {
    THvbsSkinData skin;
    const TJeuxCouleurs& jeu = JeuxCouleursPredefinis()[kJeuOlive];
    skin.SetSkinJeuxCouleurs(jeu);
    TPanneauEssai fenetre;
    QWidget* controle = new QWidget(&fenetre);
    // The skin is given to the window after the control is created; the control reaches it through
    // its parent.
    fenetre.SetHvSkinData(&skin);

    // A menu without a parent finds no skin: PrendreCouleursSkin fails and BarWidth keeps 20.
    THvSkinPopupMenu sansSkin;
    EXPECT_FALSE(sansSkin.PrendreCouleursSkin());
    EXPECT_EQ(sansSkin.Parametres().BarWidth, 20);

    THvSkinPopupMenu menu(&fenetre);
    // The named control's skin supplies the colours.
    menu.SetPopupComponent(controle);
    ASSERT_TRUE(menu.PrendreCouleursSkin());
    const TParametresMenu& p = menu.Parametres();
    double h = 0, s = 0, l = 0;
    TUtilitairesCouleur::RGBtoHSL(jeu.CouleurLight, h, s, l);
    // In HSL, Color is CouleurLight with saturation lowered by 0.3 and lightness by 0.07, and
    // EndGradientColor is CouleurMoyen1 raised by the same amounts. The bar takes the background
    // colour and narrows to 10.
    EXPECT_EQ(p.Color, TUtilitairesCouleur::HSLtoRGB(h, s - 0.3, l - 0.07));
    EXPECT_EQ(p.BarColor, p.Color);
    TUtilitairesCouleur::RGBtoHSL(jeu.CouleurMoyen1, h, s, l);
    EXPECT_EQ(p.EndGradientColor, TUtilitairesCouleur::HSLtoRGB(h, s + 0.3, l + 0.07));
    EXPECT_EQ(p.BarWidth, 10);
    EXPECT_EQ(p.SelectedColor, jeu.CouleurFoncee);
    EXPECT_EQ(p.SelectedBorderColor, jeu.CouleurMoyen1);
    EXPECT_EQ(p.SeparatorColor, jeu.CouleurFoncee);

    // Without the gradient, the flat background and the bar both take CouleurMoyen1. p is a
    // reference, so it sees the new values.
    menu.Parametres().Degrade = false;
    menu.SetPopupComponent(nullptr);  // the owner's skin data
    ASSERT_TRUE(menu.PrendreCouleursSkin());
    EXPECT_EQ(p.Color, jeu.CouleurMoyen1);
    EXPECT_EQ(p.BarColor, jeu.CouleurMoyen1);
}

namespace {

// The colour sets the relay's windows are drawn in: "Violette" for the main
// windows, "Souris" for the dialogs.
const int kJeuxDuProgramme[] = {8, kJeuSouris};

}  // namespace

TEST(SkinPopupMenu, CouleursPrisesQuelleQueSoitLOuverture) {
    // A control's context menu opens it with QMenu::popup, not Popup.
    THvbsSkinData skin;
    skin.SetSkinJeuxCouleurs(JeuxCouleursPredefinis()[kJeuOlive]);
    TPanneauEssai fenetre;
    fenetre.SetHvSkinData(&skin);
    THvSkinPopupMenu menu(&fenetre);
    ElementPopup(menu, QStringLiteral("déconnecter"));
    // What the owner sets before the popup wins over the skin's colours.
    menu.OnInitBeforePopup = [&] { menu.Parametres().SelectedFontColor = 0x00112233; };
    // Opening through QMenu::popup applies the skin colours as well, as SelectedColor and BarWidth
    // show.
    menu.popup(QPoint(10, 10));
    EXPECT_EQ(menu.Parametres().SelectedColor, JeuxCouleursPredefinis()[kJeuOlive].CouleurFoncee);
    EXPECT_EQ(menu.Parametres().BarWidth, 10);
    menu.close();
    // SelectedColor is reset so the next check shows that Popup takes the skin colours again at
    // each opening.
    menu.Parametres().SelectedColor = 0;
    menu.Popup(10, 10);
    EXPECT_EQ(menu.Parametres().SelectedColor, JeuxCouleursPredefinis()[kJeuOlive].CouleurFoncee);
    EXPECT_EQ(menu.Parametres().SelectedFontColor, TColor(0x00112233));
    menu.close();
}

TEST(SkinPopupMenu, TextesLisiblesDansLesJeuxDuProgramme) {
    for (const int numero : kJeuxDuProgramme) {
        const TJeuxCouleurs& jeu = JeuxCouleursPredefinis()[numero];
        SCOPED_TRACE(jeu.Nom.toStdString());
        THvbsSkinData skin;
        skin.SetSkinJeuxCouleurs(jeu);
        TPanneauEssai fenetre;
        fenetre.SetHvSkinData(&skin);
        // With the gradient on, item text must stay readable on both ends of the gradient, not
        // only on its start.
        for (const bool degrade : {true, false}) {
            THvSkinPopupMenu menu(&fenetre);
            menu.Parametres().Degrade = degrade;
            ASSERT_TRUE(menu.PrendreCouleursSkin());
            const TParametresMenu& p = menu.Parametres();
            const struct {
                const char* Nom;
                TColor Texte, Fond;
            } paires[] = {
                {"item sur le début du fond", p.FontColor, p.Color},
                {"item sur la fin du dégradé", p.FontColor, degrade ? p.EndGradientColor : p.Color},
                {"item choisi", p.SelectedFontColor, p.SelectedColor},
            };
            for (const auto& paire : paires)
                EXPECT_GE(RapportContraste(paire.Texte, paire.Fond), kContrasteMinimal) << paire.Nom << degrade;
        }
    }
}
