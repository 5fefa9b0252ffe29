// Rounded forms: the frame's geometry and hit test, the band's buttons and
// drag, the window fitted to the screen, the skinned form's colours and
// activation.

#include "Ihm/Formes/SkinFormArrondie.h"

#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A client point of the band, beside its buttons.
QPoint PointBandeau(const THvCustomFormArrondie& forme) { return forme.RectangleBandeau().topLeft() + QPoint(40, 6); }

// The centre of the band's close button, in client coordinates.
QPoint PointFermer(const THvCustomFormArrondie& forme) {
    // The button's geometry is in the band's coordinates; adding the band rectangle's top-left
    // turns it into client coordinates, above the client area.
    const THvFlatBoutonImage* fermer = forme.Bandeau()->BoutonTitre(TBoutonTitre::Fermer);
    return forme.RectangleBandeau().topLeft() + fermer->geometry().center();
}

// OrigineClient is (4, h + 8) by default, so client points, band points included, become window
// points that QTest can send.
QPoint VersFenetre(const THvCustomFormArrondie& forme, const QPoint& client) { return client + forme.OrigineClient(); }

}  // namespace

TEST(FormArrondie, ValeursParDefaut) {
    THvFormArrondie forme;
    EXPECT_EQ(forme.size(), QSize(424, 211));
    EXPECT_EQ(forme.BorderWidth(), 4);
    EXPECT_TRUE(forme.AvecTitre());
    EXPECT_FALSE(forme.Resizeable());
    EXPECT_EQ(forme.Color(), JeuxCouleursPredefinis()[kJeuSouris].CouleurLight);
    EXPECT_TRUE(forme.GetBordure());
    EXPECT_EQ(forme.GetLargeurBordure(), 2u);
    EXPECT_EQ(forme.Bandeau()->objectName(), QStringLiteral("_BarreDeTitre"));
    EXPECT_TRUE(forme.Bandeau()->Bouton(TBoutonTitre::Fermer));
    EXPECT_FALSE(forme.Bandeau()->Bouton(TBoutonTitre::Aide));
    // The band sits 4 pixels in, the client area under it.
    const int h = forme.Bandeau()->height();
    // The band is inset by the 4-pixel border on each side, so it is 416 wide.
    EXPECT_EQ(forme.Bandeau()->geometry(), QRect(4, 4, 424 - 8, h));
    // The client area starts below the border, the band and a 4-pixel gap.
    EXPECT_EQ(forme.OrigineClient(), QPoint(4, 4 + h + 4));
    // In client coordinates the band lies above the origin, so its points have negative y.
    EXPECT_EQ(forme.RectangleBandeau().topLeft(), QPoint(0, -h - 4));
    EXPECT_EQ(forme.Client()->geometry(), QRect(QPoint(4, h + 8), forme.ClientSize()));
    // 211 high less both borders (8), the band and its gap (h + 4).
    EXPECT_EQ(forme.ClientSize(), QSize(424 - 8, 211 - 8 - h - 4));
}

// Each point is tested with resizing on, then off: with it off the edges and the grip fall back to
// the client area, except the right edge, which gives kZoneAucune.
TEST(FormArrondie, TestDeZone) {
    THvFormArrondie forme;
    forme.resize(424, 300);
    const int h = forme.Bandeau()->height();
    const int b = h + 4;  // the band's strip, as the bottom edge counts it
    struct Cas {
        const char* nom;
        QPoint client;
        int redimensionnable, fixe;
    };
    const Cas cas[] = {
        {"centre", {200, 100}, kZoneClient, kZoneClient},
        {"bandeau", PointBandeau(forme), kZoneBandeau, kZoneBandeau},
        {"bouton Fermer", PointFermer(forme), kZoneBoutonTitre, kZoneBoutonTitre},
        {"bas", {200, 300 - b - 6}, kZoneBas, kZoneClient},
        {"droite", {424 - 3, 100}, kZoneDroite, kZoneAucune},
        {"haut", {200, -(h + 8) + 3}, kZoneHaut, kZoneClient},
        {"gauche", {3, 100}, kZoneGauche, kZoneClient},
        {"poignée", forme.RectanglePoignee().center(), kZoneBasDroite, kZoneClient},
    };
    for (const Cas& c : cas) {
        forme.SetResizeable(true);
        EXPECT_EQ(forme.TestZone(c.client), c.redimensionnable) << c.nom;
        forme.SetResizeable(false);
        EXPECT_EQ(forme.TestZone(c.client), c.fixe) << c.nom;
    }
}

// SetVertAutoSize(false) lets the band keep the forced height of 22, so b is 26.
TEST(FormArrondie, BordDuBasAvecUnBandeauDe22) {
    THvFormArrondie forme;
    forme.Bandeau()->SetVertAutoSize(false);
    forme.Bandeau()->resize(forme.Bandeau()->width(), 22);
    forme.resize(424, 300);
    forme.SetResizeable(true);
    EXPECT_EQ(forme.TestZone({200, 280}), kZoneBas);  // |280 - 300 + 26| = 6
    // |250 - 300 + 26| = 24, too far from the bottom edge, so the point is client.
    EXPECT_EQ(forme.TestZone({200, 250}), kZoneClient);
}

// The percentage is the smaller of the work area's share in each direction, and 100 when the
// window already fits or has no size.
TEST(FormArrondie, PourcentageAjustement) {
    struct Cas {
        QSize fenetre, travail;
        int pourcentage;
    } const cas[] = {
        {{1200, 900}, {1024, 738}, 82},  // min(85, 82)
        {{424, 211}, {1024, 738}, 100},
        {{2048, 700}, {1024, 738}, 50},
        {{0, 0}, {1024, 738}, 100},
    };
    for (const Cas& c : cas) EXPECT_EQ(THvCustomFormArrondie::PourcentageAjustement(c.fenetre, c.travail), c.pourcentage);
}

// Showing a window twice the screen's width scales it to 50 percent: the label at (200, 100, 400,
// 40) becomes (100, 50, 200, 20).
TEST(FormArrondie, TropGrandePourLEcranEstReduiteALAffichage) {
    THvFormArrondie forme;
    forme.resize(2560, 1024);  // the test screen is 1280 x 1024
    auto* etiquette = new QLabel(QStringLiteral("Texte"), forme.Client());
    etiquette->setGeometry(200, 100, 400, 40);
    const QSize client = forme.ClientSize();
    forme.show();
    // Scaled by 50 %: the client area and what it holds.
    EXPECT_EQ(forme.ClientSize(), client / 2);
    EXPECT_EQ(etiquette->geometry(), QRect(100, 50, 200, 20));
    // The frame keeps its width around the scaled client area.
    EXPECT_EQ(forme.width(), client.width() / 2 + 2 * forme.BorderWidth());
    EXPECT_LE(forme.height(), 1024);
}

TEST(FormArrondie, MiseALEchelleDesControlesEtDesPolices) {
    THvFormArrondie forme;
    forme.SetClientSize({400, 200});
    auto* etiquette = new QLabel(QStringLiteral("Texte"), forme.Client());
    etiquette->setGeometry(20, 40, 100, 20);
    QFont police = etiquette->font();
    police.setPixelSize(20);
    etiquette->setFont(police);
    auto* bouton = new QWidget(forme.Client());
    bouton->setFixedSize(80, 26);
    bouton->move(200, 100);
    // Placed by a layout: left to it, its margins and spacing scaled.
    auto* groupe = new QWidget(forme.Client());
    groupe->setGeometry(0, 150, 400, 50);
    auto* disposition = new QHBoxLayout(groupe);
    disposition->setContentsMargins(10, 10, 10, 10);
    disposition->setSpacing(6);
    auto* dedans = new QLabel(QStringLiteral("Dedans"), groupe);
    disposition->addWidget(dedans);
    // The band's font may be sized in pixels or in points, so whichever of the two is set is
    // compared.
    const int policeBandeau = forme.Bandeau()->font().pixelSize() > 0 ? forme.Bandeau()->font().pixelSize()
                                                                       : forme.Bandeau()->font().pointSize();
    // The form is given a fixed size to check that scaling keeps it fixed, with the new size.
    forme.setFixedSize(forme.size());

    // 50 over 100 halves sizes, positions, pixel font sizes, layout margins (10 to 5) and spacing
    // (6 to 3).
    forme.MettreALEchelle(50, 100);
    EXPECT_EQ(forme.ClientSize(), QSize(200, 100));
    EXPECT_EQ(forme.minimumSize(), forme.maximumSize()) << "a fixed size stays fixed";
    EXPECT_EQ(etiquette->geometry(), QRect(10, 20, 50, 10));
    EXPECT_EQ(etiquette->font().pixelSize(), 10);
    EXPECT_EQ(bouton->size(), QSize(40, 13));
    EXPECT_EQ(bouton->minimumSize(), bouton->maximumSize());
    EXPECT_EQ(bouton->pos(), QPoint(100, 50));
    EXPECT_EQ(groupe->geometry(), QRect(0, 75, 200, 25));
    EXPECT_EQ(disposition->contentsMargins(), QMargins(5, 5, 5, 5));
    EXPECT_EQ(disposition->spacing(), 3);
    // A control without a font of its own follows its parent's.
    EXPECT_FALSE(dedans->testAttribute(Qt::WA_SetFont));
    const int policeBandeauApres = forme.Bandeau()->font().pixelSize() > 0 ? forme.Bandeau()->font().pixelSize()
                                                                            : forme.Bandeau()->font().pointSize();
    EXPECT_LT(policeBandeauApres, policeBandeau);
    // The same scale both ways is nothing.
    forme.MettreALEchelle(100, 100);
    EXPECT_EQ(forme.ClientSize(), QSize(200, 100));
}

TEST(FormArrondie, LargeurDeBordureMinimale) {
    THvFormArrondie forme;
    forme.SetBorderWidth(1);
    EXPECT_EQ(forme.BorderWidth(), 4);  // 2 + round(8 x 0.3)
    forme.SetBorderWidth(10);
    EXPECT_EQ(forme.BorderWidth(), 10);
    // The client origin follows the border width on its x.
    EXPECT_EQ(forme.OrigineClient().x(), 10);
}

// Removing the title shrinks the window by the band and its gap but keeps the client size; a point
// above the client area then belongs to no zone.
TEST(FormArrondie, SansTitreGardeLaHauteurDuClient) {
    THvFormArrondie forme;
    const QSize client = forme.ClientSize();
    const int hauteur = forme.height();
    const int bande = forme.Bandeau()->height() + 4;
    forme.SetAvecTitre(false);
    EXPECT_EQ(forme.ClientSize(), client);
    EXPECT_EQ(forme.height(), hauteur - bande);
    EXPECT_EQ(forme.OrigineClient(), QPoint(4, 4));
    EXPECT_TRUE(forme.Bandeau()->isHidden());
    EXPECT_EQ(forme.TestZone({40, -10}), kZoneAucune);
    forme.SetAvecTitre(true);
    EXPECT_EQ(forme.ClientSize(), client);
    EXPECT_EQ(forme.height(), hauteur);
}

// Narrowed to 200, the long caption wraps and the band grows; the window grows with it so the
// client height is unchanged.
TEST(FormArrondie, UnBandeauPlusHautAgranditLaFenetre) {
    THvFormArrondie forme;
    const QSize client = forme.ClientSize();
    const int avant = forme.Bandeau()->height();
    forme.SetCaption(QStringLiteral("Un titre assez long pour tenir sur deux lignes dans un bandeau étroit"));
    forme.resize(200, forme.height());
    const int apres = forme.Bandeau()->height();
    ASSERT_GT(apres, avant);
    EXPECT_EQ(forme.ClientSize().height(), client.height());
}

// Press and release at the close button's centre, in window coordinates: the handler gets the form
// as sender, runs once, and the form is hidden.
TEST(FormArrondie, BoutonFermerDuBandeau) {
    THvFormArrondie forme;
    int fermetures = 0;
    forme.OnBoutonFermerTitreClick = [&](QWidget* emetteur) {
        EXPECT_EQ(emetteur, &forme);
        ++fermetures;
    };
    forme.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forme));
    const QPoint point = VersFenetre(forme, PointFermer(forme));
    QTest::mousePress(&forme, Qt::LeftButton, {}, point);
    QTest::mouseRelease(&forme, Qt::LeftButton, {}, point);
    EXPECT_EQ(fermetures, 1);
    EXPECT_FALSE(forme.isVisible());
}

// A double-click on the band maximises only when SetDblClickTitreMaximiser is on.
TEST(FormArrondie, DoubleClicSurLeBandeau) {
    for (const bool maximiser : {false, true}) {
        THvFormArrondie forme;
        forme.SetDblClickTitreMaximiser(maximiser);
        forme.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&forme));
        QTest::mouseDClick(&forme, Qt::LeftButton, {}, VersFenetre(forme, PointBandeau(forme)));
        EXPECT_EQ(forme.isMaximized(), maximiser);
    }
}

// Each call toggles: the first maximises, the second restores.
TEST(FormArrondie, MaximiserPuisRestaurer) {
    THvFormArrondie forme;
    forme.show();
    for (const bool maximisee : {true, false}) {
        forme.BasculerMaximisation();
        EXPECT_EQ(forme.isMaximized(), maximisee);
    }
}

// Dragging from a band point moves the window by the mouse's offset, (30, 20).
TEST(FormArrondie, GlisserLeBandeauDeplaceLaFenetre) {
    THvFormArrondie forme;
    forme.move(100, 100);
    forme.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forme));
    const QPoint depart = forme.pos();
    const QPoint point = VersFenetre(forme, PointBandeau(forme));
    QTest::mousePress(&forme, Qt::LeftButton, {}, point);
    QTest::mouseMove(&forme, point + QPoint(30, 20));
    QTest::mouseRelease(&forme, Qt::LeftButton, {}, point + QPoint(30, 20));
    EXPECT_EQ(forme.pos(), depart + QPoint(30, 20));
}

TEST(FormArrondie, EchapFerme) {
    THvFormArrondie forme;
    forme.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forme));
    QTest::keyClick(&forme, Qt::Key_Escape);
    EXPECT_FALSE(forme.isVisible());
}

// SetHvSkinData calls OnPostInitSkinData once with the skin, gives the band the same skin, and
// colours the form with the set's light colour and the active border with its dark one.
TEST(SkinFormArrondie, CouleursDuSkinEtBandeauActif) {
    THvbsSkinData skin;
    TJeuxCouleurs jeu = JeuxCouleursPredefinis()[kJeuOlive];
    skin.SetSkinJeuxCouleurs(jeu);
    THvSkinFormArrondie forme;
    int postInit = 0;
    forme.OnPostInitSkinData = [&](THvbsSkinData* s) {
        EXPECT_EQ(s, &skin);
        ++postInit;
    };
    forme.SetHvSkinData(&skin);
    EXPECT_EQ(postInit, 1);
    EXPECT_EQ(forme.Color(), jeu.CouleurLight);
    EXPECT_EQ(forme.GetCouleurBordure().CouleurActive(), jeu.CouleurFoncee);
    EXPECT_EQ(forme.BandeauDlg()->GetHvSkinData(), &skin);

    forme.show();
    forme.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forme));
    // The band follows the window's activation: active while the form is, inactive once another
    // window is activated.
    EXPECT_TRUE(forme.BandeauDlg()->Active());
    QWidget autre;
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
    EXPECT_FALSE(forme.BandeauDlg()->Active());
}
