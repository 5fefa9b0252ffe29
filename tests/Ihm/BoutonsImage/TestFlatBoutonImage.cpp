// Flat image buttons: the frame shown for each state, the mouse, and the
// exclusivity of a group.

#include "Ihm/BoutonsImage/BandeEssai.h"

#include "Ihm/BoutonsImage/FlatBoutonImage.h"

#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void EntrerDans(QWidget& w) {
    QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&w, &entree);
}

void SortirDe(QWidget& w) {
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(&w, &sortie);
}

// The frame the button shows, read from its frame bitmap's centre.
int VignetteAffichee(const THvFlatBoutonImage& b) {
    const QRgb centre = b.Vignette().pixel(b.width() / 2, b.height() / 2) | 0xFF000000u;
    for (int n = 0; n < 6; ++n)
        if (centre == CouleurVignetteEssai(n)) return n;
    return -1;
}

}  // namespace

TEST(FlatBoutonImage, NumeroDeVignetteParEtat) {
    struct Cas {
        bool desactive, enfonce, chaud, tenu;
        int vignette;
    };
    const Cas cas[] = {{false, false, false, false, 0}, {true, true, true, true, 1},  {false, false, false, true, 2},
                       {false, true, false, false, 3},  {false, true, false, true, 3}, {false, false, true, false, 4},
                       {false, true, true, false, 5}};
    for (const Cas& c : cas)
        EXPECT_EQ(THvFlatBoutonImage::NumeroVignette(c.desactive, c.enfonce, c.chaud, c.tenu), c.vignette)
            << c.desactive << c.enfonce << c.chaud << c.tenu;
}

TEST(FlatBoutonImage, BandeEtVignette) {
    THvFlatBoutonImage bouton;
    EXPECT_EQ(bouton.size(), QSize(20, 20));
    const TGraphique bande = BandeSixCouleurs(20, 20);
    ASSERT_EQ(bande.Image().size(), QSize(120, 20));
    bouton.SetImage(&bande);
    EXPECT_EQ(bouton.size(), QSize(20, 20));
    EXPECT_EQ(VignetteAffichee(bouton), 0);
    // Magenta stands for transparent while Transparent is on.
    EXPECT_EQ(qAlpha(bouton.Vignette().pixel(0, 0)), 0);

    bouton.SetGroupIndex(1);
    bouton.SetDown(true);
    EntrerDans(bouton);
    EXPECT_EQ(VignetteAffichee(bouton), 5);
    bouton.setEnabled(false);
    EXPECT_EQ(VignetteAffichee(bouton), 1);

    bouton.SetTransparent(false);
    QImage capture(bouton.size(), QImage::Format_ARGB32);
    bouton.render(&capture);
    EXPECT_EQ(capture.pixel(0, 0), 0xFFFF00FFu);

    bouton.SetImage(nullptr);
    EXPECT_TRUE(bouton.Vignette().isNull());
    // A strip too narrow for six frames makes an empty button, nothing worse.
    const TGraphique etroite(TClasseGraphique::Bitmap, QImage(5, 7, QImage::Format_RGB32));
    bouton.SetImage(&etroite);
    EXPECT_EQ(bouton.size(), QSize(0, 7));
}

TEST(FlatBoutonImage, SourisEtEvenements) {
    QWidget parent;
    auto* bouton = new THvFlatBoutonImage(&parent);
    const TGraphique bande = BandeSixCouleurs(18, 18);
    bouton->SetImage(&bande);
    QStringList vus;
    bouton->OnMouseEnter = [&](QWidget* b) { vus << (b == bouton ? "entre" : "?"); };
    bouton->OnMouseLeave = [&](QWidget*) { vus << "sort"; };
    bouton->OnClick = [&](QWidget*) {
        vus << "clic";
        throw std::runtime_error("proprietaire");
    };
    const TExceptionsRecues recues;

    EntrerDans(*bouton);
    EXPECT_EQ(VignetteAffichee(*bouton), 4);
    QTest::mousePress(bouton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(bouton->Tenu());
    EXPECT_FALSE(bouton->Chaud());
    EXPECT_EQ(VignetteAffichee(*bouton), 2);
    QTest::mouseRelease(bouton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(bouton->Tenu());
    // Let go under the mouse: hot again.
    EXPECT_TRUE(bouton->Chaud());
    EXPECT_EQ(VignetteAffichee(*bouton), 4);
    // Without a group a click never leaves the button down.
    EXPECT_FALSE(bouton->Down());
    SortirDe(*bouton);
    EXPECT_EQ(vus, QStringList({"entre", "clic", "sort"}));
    // What the owner's event raised went to the toolkit's handler.
    EXPECT_EQ(recues.Messages, QStringList({"proprietaire"}));

    // Released outside the button: no click.
    QTest::mousePress(bouton, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(bouton, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(vus.count("clic"), 1);
    // Without a group SetDown never puts it down.
    bouton->SetDown(true);
    EXPECT_FALSE(bouton->Down());
}

TEST(FlatBoutonImage, ExclusiviteDuGroupe) {
    QWidget parent;
    auto* premier = new THvFlatBoutonImage(&parent);
    auto* second = new THvFlatBoutonImage(&parent);
    auto* autreGroupe = new THvFlatBoutonImage(&parent);
    second->move(30, 0);
    for (THvFlatBoutonImage* b : {premier, second}) b->SetGroupIndex(3);
    autreGroupe->SetGroupIndex(4);
    autreGroupe->SetDown(true);

    QTest::mouseClick(premier, Qt::LeftButton);
    EXPECT_TRUE(premier->Down());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(premier->Down());
    EXPECT_TRUE(autreGroupe->Down());
    // Without AllowAllUp, clicking the down button leaves it down.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->Down());

    // AllowAllUp is announced to the group: the down button then goes up.
    premier->SetAllowAllUp(true);
    EXPECT_TRUE(second->AllowAllUp());
    EXPECT_FALSE(autreGroupe->AllowAllUp());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(second->Down());

    premier->SetDown(true);
    second->SetDown(true);
    EXPECT_FALSE(premier->Down());
    second->SetDown(false);
    EXPECT_FALSE(second->Down());
}
