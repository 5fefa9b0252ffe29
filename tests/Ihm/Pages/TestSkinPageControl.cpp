// The skinned page control: its rounding and colours, the tab geometry
// with the skin font, a tab narrower than its rounded corner, the scroll
// buttons coming and going, choosing a page with the mouse.

#include "Ihm/Pages/SkinPageControl.h"

#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/GestionSkin/SkinData.h"

#include "HarnaisIhm/References.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

namespace {

// Loads the skin file and then applies the Olive colour set, so the page-control tests can compare
// colours against Jeu.
struct TSkinOlive {
    THvbsSkinData Skin;
    const TJeuxCouleurs& Jeu = JeuxCouleursPredefinis()[kJeuOlive];
    TSkinOlive() {
        Skin.ChargerFichierSkin(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE) + QStringLiteral("/ZEBSkin2011.skn"));
        Skin.SetSkinJeuxCouleurs(Jeu);
    }
};

}  // namespace

TEST(SkinPageControl, ValeursALaCreation) {
    THvbsSkinPageControl pages;
    EXPECT_TRUE(pages.HvMode());
    EXPECT_EQ(pages.HvRayonCourbure(), 7);
    EXPECT_EQ(pages.GetRayonCourbure(), 7);
    // Every corner is rounded except the top-left one.
    EXPECT_EQ(pages.GetCoinsArrondis(), akBasGauche | akHautDroit | akBasDroit);
    EXPECT_TRUE(pages.GetBordure());
    EXPECT_EQ(pages.GetLargeurBordure(), 2u);
    EXPECT_FALSE(pages.GetParentRayonCourbure());
    EXPECT_FALSE(pages.GetParentCoinsArrondis());
    EXPECT_EQ(pages.CouleurFond(), clBtnFace);
    THvbsSkinTabSheet* page = pages.AjouterPage(QStringLiteral("Général"));
    EXPECT_EQ(page->BorderWidth(), 5);
    page->SetBorderWidth(1);  // at least 2 + round(0.3 x 7)
    // Raised to 2 + round(2.1) = 4.
    EXPECT_EQ(page->BorderWidth(), 4);
    // The first page added becomes the selected one.
    EXPECT_EQ(pages.TabIndex(), 0);
}

TEST(SkinPageControl, CouleursEtOngletsDuSkin) {
    TSkinOlive olive;
    THvbsSkinPageControl pages;
    pages.SetHvSkinData(&olive.Skin);
    // Once a skin is set, background, border and tab colours all come from its colour set rather
    // than system colours.
    EXPECT_EQ(pages.CouleurFond(), olive.Jeu.CouleurLight);
    EXPECT_EQ(pages.CouleurBordure(), olive.Jeu.CouleurFoncee);
    EXPECT_EQ(pages.CouleurOnglet(), olive.Jeu.CouleurMoyen1);
    EXPECT_EQ(pages.GetCouleurBordure().CouleurActive(), olive.Jeu.CouleurFoncee);
    EXPECT_EQ(pages.GetCouleurBordure().CouleurInactive(), olive.Jeu.CouleurFoncee);
    // The skin's tab font (8 points: 11 pixels): tabs 6 + 11 high, their
    // captions 2 pixels larger.
    EXPECT_EQ(pages.HauteurOnglets(), 17);
    // The captions use 11 + 2 = 13 pixels.
    EXPECT_EQ(pages.PoliceOnglets().pixelSize(), 13);
    pages.SetUseSkinFont(false);
    // Without the skin font, the tabs use the control's own font.
    EXPECT_EQ(pages.PoliceOnglets(), pages.font());
}

TEST(SkinPageControl, OngletPlusEtroitQueSonArrondi) {
    TSkinOlive olive;
    THvbsSkinPageControl pages;
    pages.SetHvSkinData(&olive.Skin);
    pages.resize(200, 100);
    pages.AjouterPage(QStringLiteral("A"));
    pages.AjouterPage(QStringLiteral("B"));
    // The radius is raised after the pages exist, so their tabs are laid out again with it.
    pages.SetHvRayonCourbure(40);
    const QRect onglet = pages.TabRect(1);
    // Both rounded ends need 2 × 40 = 80 pixels, so this tab cannot hold them.
    ASSERT_LT(onglet.width(), 80);
    const QImage image = Capturer(pages);
    // Unselected: the tab colour at its left, the corner cut to the background.
    EXPECT_EQ(image.pixelColor(onglet.left() + 1, onglet.bottom()), CouleurQt(olive.Jeu.CouleurMoyen1));
    // The top-right pixel lies outside the rounded corner, so it shows the page background.
    EXPECT_EQ(image.pixelColor(onglet.right(), onglet.top()), CouleurQt(olive.Jeu.CouleurLight));
    // Selected: the border colour.
    EXPECT_EQ(image.pixelColor(pages.TabRect(0).left() + 1, onglet.bottom()), CouleurQt(olive.Jeu.CouleurFoncee));
}

TEST(SkinPageControl, BoutonsDeDefilement) {
    THvbsSkinPageControl pages;
    pages.resize(200, 100);
    // Six long captions cannot fit in 200 pixels, so scroll buttons appear.
    for (int i = 0; i < 6; ++i) pages.AjouterPage(QStringLiteral("Page numéro %1").arg(i));
    EXPECT_TRUE(pages.BoutonsDefilementVisibles());
    // The second tool button is used as the right one; value yields nullptr if there are fewer
    // than two.
    auto* droite = pages.findChildren<QToolButton*>().value(1);
    ASSERT_NE(droite, nullptr);
    droite->click();
    EXPECT_EQ(pages.PremierOngletVisible(), 1);
    // A tab scrolled off has an empty rectangle, and the next one takes the left edge.
    EXPECT_TRUE(pages.TabRect(0).isEmpty());
    EXPECT_EQ(pages.TabRect(1).left(), 0);
    while (pages.PageCount() > 1) pages.SupprimerPage(pages.PageCount() - 1);
    // With one page left everything fits, so the buttons go and scrolling returns to the first
    // tab.
    EXPECT_FALSE(pages.BoutonsDefilementVisibles());
    EXPECT_EQ(pages.PremierOngletVisible(), 0);
}

TEST(SkinPageControl, ChoixDUnePageALaSouris) {
    THvbsSkinPageControl pages;
    pages.resize(300, 150);
    THvbsSkinTabSheet* premiere = pages.AjouterPage(QStringLiteral("Connexions"));
    THvbsSkinTabSheet* seconde = pages.AjouterPage(QStringLiteral("Blocages"));
    // The control must be shown for the pages' isVisible to mean anything.
    pages.show();
    EXPECT_TRUE(premiere->isVisible());
    EXPECT_FALSE(seconde->isVisible());
    QTest::mouseClick(&pages, Qt::LeftButton, {}, pages.TabRect(1).center());
    EXPECT_EQ(pages.TabIndex(), 1);
    EXPECT_FALSE(premiere->isVisible());
    EXPECT_TRUE(seconde->isVisible());
    const QRect zone = pages.DisplayRect().adjusted(5, 5, -5, -5);
    // The page sits inside the display area, inset by a new sheet's BorderWidth of 5 on every
    // side.
    EXPECT_EQ(seconde->geometry(), zone);
    // Outside the tabs: nothing changes.
    QTest::mouseClick(&pages, Qt::LeftButton, {}, QPoint(295, 5));
    EXPECT_EQ(pages.TabIndex(), 1);
}
