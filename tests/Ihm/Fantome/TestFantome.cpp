// The ghost window: its region, its size following its text, its placement
// on the screen, its colours by position, and its end.

#include "Ihm/Fantome/Fantome.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <memory>

TEST(Fantome, Region) {
    const QSize taille(100, 40);
    // Without pointer: the round rectangle over the whole window.
    const QRegion simple = TFantome::RegionFantome(taille, false, false);
    EXPECT_EQ(simple.boundingRect(), QRect(0, 0, 100, 40));
    EXPECT_FALSE(simple.contains(QPoint(0, 0)));
    EXPECT_TRUE(simple.contains(QPoint(50, 20)));
    // Pointer on the right: the rectangle stops 4 pixels short, the triangle
    // reaches the lower right corner.
    const QRegion droite = TFantome::RegionFantome(taille, true, true);
    EXPECT_FALSE(droite.contains(QPoint(97, 10)));
    EXPECT_TRUE(droite.contains(QPoint(97, 37)));
    EXPECT_FALSE(droite.contains(QPoint(3, 37)));
    // On the left: the mirror image.
    const QRegion gauche = TFantome::RegionFantome(taille, true, false);
    EXPECT_FALSE(gauche.contains(QPoint(2, 10)));
    EXPECT_TRUE(gauche.contains(QPoint(2, 37)));
    EXPECT_FALSE(gauche.contains(QPoint(96, 37)));
    // A window lower than the radius takes its height as radius.
    EXPECT_EQ(TFantome::RegionFantome(QSize(60, 10), false, false).boundingRect(), QRect(0, 0, 60, 10));
    // Only multi-line ghosts get the region.
    QWidget proprietaire;
    TFantome fantome(&proprietaire);
    EXPECT_TRUE(fantome.mask().isEmpty());
    fantome.SetMultiLigne(true);
    EXPECT_EQ(fantome.mask(), TFantome::RegionFantome(fantome.size(), false, false));
    fantome.SetMultiLigne(false);
    EXPECT_TRUE(fantome.mask().isEmpty());
}

TEST(Fantome, TailleSelonLeTexte) {
    QWidget proprietaire;
    const QString texte = QStringLiteral("Nom de l'établissement");
    const QRect ligne = QFontMetrics(TFantome(&proprietaire).font()).boundingRect(QRect(), Qt::AlignLeft, texte);

    // A plain ghost keeps the size it is given.
    TFantome simple(&proprietaire);
    simple.SetTexte(texte);
    EXPECT_EQ(simple.size(), QSize(132, 23));

    // A single-line balloon: text + 6 by text + 4.
    TFantome bulle(&proprietaire);
    bulle.SetBulle(true);
    bulle.SetTexte(texte);
    EXPECT_EQ(bulle.size(), QSize(ligne.width() + 6, ligne.height() + 4));

    // A multi-line balloon wide enough for its text: text + 27 by text + 9,
    // its bottom kept with AncreEnBas, its right edge with the pointer on the
    // right.
    TFantome multi(&proprietaire);
    multi.setGeometry(100, 300, 400, 100);
    multi.SetTexte(texte);
    multi.SetAncreEnBas(true);
    multi.SetMultiLigne(true);
    multi.SetBulle(true);
    EXPECT_EQ(multi.size(), QSize(ligne.width() + 27, ligne.height() + 9));
    EXPECT_EQ(multi.geometry().bottom(), 399);
    EXPECT_EQ(multi.geometry().left(), 100);
    multi.setGeometry(100, 300, 400, 100);
    multi.SetPointeADroite(true);
    EXPECT_EQ(multi.geometry().right(), 499);
    EXPECT_EQ(multi.geometry().bottom(), 399);

    // Two lines make a taller balloon.
    TFantome deuxLignes(&proprietaire);
    deuxLignes.SetBulle(true);
    deuxLignes.SetTexte(texte + QStringLiteral("\r\n") + texte);
    EXPECT_GT(deuxLignes.height(), bulle.height());
}

TEST(Fantome, PlacementSurLEcran) {
    // The test screen is 1280 x 1024.
    QWidget proprietaire;
    TFantome fantome(&proprietaire);
    fantome.SetMultiLigne(true);
    fantome.SetAvecPointe(true);
    fantome.SetTexte(QStringLiteral("Colonne"));
    PlacerFantome(fantome, QPoint(1260, 500), true);
    EXPECT_TRUE(fantome.PointeADroite());
    EXPECT_EQ(fantome.geometry().right(), 1259);

    PlacerFantome(fantome, QPoint(200, 500), true);
    EXPECT_FALSE(fantome.PointeADroite());
    EXPECT_EQ(fantome.geometry().left(), 200);

    // A single-line ghost placed in place: 3 pixels after the point, text
    // width + 10 wide.
    TFantome ligne(&proprietaire);
    ligne.SetEnPlace(true);
    ligne.SetTexte(QStringLiteral("Sélection"));
    PlacerFantome(ligne, QPoint(100, 200), false);
    EXPECT_EQ(ligne.geometry(),
              QRect(103, 203, QFontMetrics(ligne.font()).horizontalAdvance(QStringLiteral("Sélection")) + 10, 23));
}

TEST(Fantome, CouleursSelonLaPosition) {
    QWidget proprietaire;
    TFantome fantome(&proprietaire);
    fantome.SetEnPlace(true);
    const struct {
        QPoint client;
        bool dedans;
    } cas[] = {{{0, 0}, true}, {{99, 9}, true}, {{100, 5}, false}, {{50, 10}, false}, {{-1, 5}, false}};
    for (const auto& c : cas) {
        // 100 wide, 10 high: the second form takes the height first.
        ColorerFantomeSelonPosition(fantome, QPoint(300, 300), c.client, 10, 100);
        EXPECT_EQ(fantome.Couleur(), c.dedans ? 0x0000FFFFu : 0x000000FFu) << c.client.x() << "," << c.client.y();
        EXPECT_EQ(fantome.CouleurTexte(), c.dedans ? 0u : 0x00FFFFFFu);
        EXPECT_EQ(fantome.geometry().topLeft(), QPoint(303, 303));
    }
}

TEST(Fantome, Destruction) {
    QPointer<TFantome> vide;
    DetruireFantome(vide);
    EXPECT_TRUE(vide.isNull());

    auto proprietaire = std::make_unique<QWidget>();
    QPointer<TFantome> fantome = new TFantome(proprietaire.get());
    const QPointer<TFantome> temoin = fantome;
    fantome->show();
    LibererFantome(fantome);
    EXPECT_TRUE(fantome.isNull());
    ASSERT_FALSE(temoin.isNull());
    EXPECT_FALSE(temoin->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(temoin.isNull());

    // A ghost still held goes with its owner.
    const QPointer<TFantome> garde = new TFantome(proprietaire.get());
    proprietaire.reset();
    EXPECT_TRUE(garde.isNull());
}
