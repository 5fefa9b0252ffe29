// Group boxes: the reserved top strip and border, the minimum border width,
// the enabled state carried to the controls inside or not, skin colours.

#include "Ihm/Groupes/GroupBox.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>

TEST(GroupBox, BandeEtBordureReserveesEnHaut) {
    THvCustomGroupBox boite;
    boite.resize(200, 100);
    const int h = QFontMetrics(boite.font()).height();
    // Ten pixels all round, plus one font line at the top for the caption strip.
    EXPECT_EQ(boite.contentsMargins(), QMargins(10, 10 + h, 10, 10));
    boite.SetBorderWidth(0);  // at least border 1 + round(0.3 × 8)
    EXPECT_EQ(boite.BorderWidth(), 3);
    // The raised border of 3 is taken from each side, plus the font line at the top: 200 − 6 = 194
    // wide and 100 − 6 − h high.
    EXPECT_EQ(boite.contentsRect(), QRect(3, 3 + h, 194, 94 - h));
    boite.SetBorderWidth(5);
    EXPECT_EQ(boite.BorderWidth(), 5);
    EXPECT_EQ(boite.GetRayonCourbure(), 8);
    EXPECT_EQ(boite.GetCoinsArrondis(), akBasGauche | akHautDroit | akBasDroit);
    EXPECT_TRUE(boite.GetBordure());
    EXPECT_EQ(boite.GetLargeurBordure(), 1u);
}

TEST(GroupBox, LaGestionDActivationDecideDesControlesInterieurs) {
    for (const bool gestion : {true, false}) {
        SCOPED_TRACE(gestion);
        THvCustomGroupBox boite;
        // With GestionActivation on, disabling the box disables the line edit inside it. With it
        // off, the edit stays enabled. Enabling the box again leaves the edit enabled in both
        // cases.
        boite.GestionActivation = gestion;
        auto* saisie = new QLineEdit(&boite);
        boite.SetEnabled(false);
        EXPECT_FALSE(boite.Enabled());
        EXPECT_EQ(saisie->isEnabled(), !gestion);
        boite.SetEnabled(true);
        EXPECT_TRUE(saisie->isEnabled());
    }
}

TEST(GroupBox, LaBoiteSkinneePrendLaCouleurEtLaPoliceDuSkin) {
    THvbsSkinData skin;
    TJeuxCouleurs jeu = JeuxCouleursPredefinis()[kJeuOlive];
    skin.SetSkinJeuxCouleurs(jeu);
    skin.GetPolice(4).Police = QFont(QStringLiteral("Arial"), 11, QFont::Bold);
    THvSkinGroupBox boite;
    boite.SetHvSkinData(&skin);
    EXPECT_EQ(boite.GetCouleurBordure().CouleurActive(), jeu.CouleurMoyen1);
    EXPECT_EQ(boite.font(), skin.GetPolice(4).Police);
    // The top margin follows the skin's font, because its line height sizes the caption strip.
    EXPECT_EQ(boite.contentsMargins().top(), 10 + QFontMetrics(boite.font()).height());
    // Without the skin's font, only the colour.
    THvSkinGroupBox sansPolice;
    sansPolice.SetUseSkinFont(false);
    // The font is read before the skin is attached, to show that SetUseSkinFont(false) keeps it
    // unchanged.
    const QFont police = sansPolice.font();
    sansPolice.SetHvSkinData(&skin);
    EXPECT_EQ(sansPolice.font(), police);
    EXPECT_EQ(sansPolice.GetCouleurBordure().CouleurActive(), jeu.CouleurMoyen1);
}
