#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "Ihm/Couleurs/UtilitairesCouleur.h"
#include "Ihm/Dessin/CouleursSysteme.h"

#include <QImage>

#include <cstring>

#include <gtest/gtest.h>

namespace {

using U = TUtilitairesCouleur;

TEST(UtilitairesCouleur, OrdreDesOctets) {
    const TypeCouleurRGB rgb = U::GetRGB(0xAB332211);
    EXPECT_EQ(rgb.Rouge, 0x11);
    EXPECT_EQ(rgb.Vert, 0x22);
    EXPECT_EQ(rgb.Bleu, 0x33);
    EXPECT_EQ(rgb.Reserved, 0);
    EXPECT_EQ(U::SetRGB(rgb), 0x00332211u);  // the top byte is lost
    EXPECT_EQ(U::SetRGB(0x11, 0x22, 0x33), 0x00332211u);
    // Format_RGB32 lays its pixels out as the record.
    QImage image(1, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0x11, 0x22, 0x33));
    TypeCouleurRGB pixel;
    std::memcpy(&pixel, image.constBits(), 4);
    EXPECT_EQ(U::SetRGB(pixel), 0x00332211u);
}

struct TypeCasHSL {
    TColor Couleur;
    double H, S, L;
};

TEST(UtilitairesCouleur, RGBversHSLetHSV) {
    const TypeCasHSL cas[] = {
        {0x000000FF, 0, 100, 50},   // red
        {0x00FFFFFF, 0, 0, 100},    // white
        {0x00000000, 0, 0, 0},
        {0x0000FF00, 120, 100, 50}, // green
        {0x00FF0000, 240, 100, 50}, // blue
        {0x00FF00FF, 300, 100, 50}, // magenta
    };
    for (const auto& c : cas) {
        double h, s, l;
        U::RGBtoHSL(c.Couleur, h, s, l);
        EXPECT_EQ(h, c.H) << std::hex << c.Couleur;
        EXPECT_EQ(s, c.S) << std::hex << c.Couleur;
        EXPECT_EQ(l, c.L) << std::hex << c.Couleur;
        // Back again, for these exact colours.
        EXPECT_EQ(U::HSLtoRGB(h, s, l), c.Couleur);
    }
    double h, s, v;
    U::RGBtoHSV(0x00B3B3B3, h, s, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 70);
    U::RGBtoHSV(0x0066CCC9, h, s, v);  // Olive's CouleurMoyen1
    EXPECT_EQ(h, 62);
    EXPECT_EQ(s, 50);
    EXPECT_EQ(v, 80);
}

TEST(UtilitairesCouleur, HSVversRGB) {
    EXPECT_EQ(U::HSVtoRGB(360, 100, 100), 0x00FF00FFu);  // last sector, not red
    EXPECT_EQ(U::HSVtoRGB(0, 100, 100), 0x000000FFu);
    EXPECT_EQ(U::HSVtoRGB(120, 100, 100), 0x0000FF00u);
    EXPECT_EQ(U::HSVtoRGB(240, 100, 50), 0x00800000u);  // 127.5 rounds to even
    EXPECT_EQ(U::HSVtoRGB(77, 0, 70), 0x00B2B2B2u);  // 178.5 rounds to even
}

TEST(UtilitairesCouleur, GrisHSLParNiveau) {
    // round(L / 100 × 255), ties to even (50 → 127.5 → 128; 10 → 25.5 → 26).
    const std::pair<double, quint8> niveaux[] = {{0, 0}, {10, 26}, {30, 76}, {50, 128}, {70, 178}, {100, 255}};
    for (const auto& [l, gris] : niveaux)
        for (const double h : {0.0, 90.0, 360.0}) EXPECT_EQ(U::HSLtoRGB(h, 0, l), U::SetRGB(gris, gris, gris)) << l;
}

TEST(UtilitairesCouleur, NiveauxDeGris) {
    EXPECT_TRUE(U::EstUnNiveauDeGris(TColor(0x00808080)));
    EXPECT_TRUE(U::EstUnNiveauDeGris(TColor(0xFF000000)));
    EXPECT_FALSE(U::EstUnNiveauDeGris(TColor(0x00808081)));
    TypeCouleurRGB a = U::GetRGB(0x123456), b = a;
    b.Reserved = 7;
    EXPECT_TRUE(U::CouleursIdentique(a, b));
}

TEST(UtilitairesCouleur, CouleurDominante) {
    QImage image(2, 1, QImage::Format_RGB888);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    image.setPixel(1, 0, qRgb(4, 5, 6));
    EXPECT_EQ(U::CouleurDominante(image), 0x00030201u);  // first walked wins the tie
    EXPECT_EQ(image.format(), QImage::Format_RGB888);    // the caller's picture is not switched
    QImage trois(3, 1, QImage::Format_RGB32);
    trois.setPixel(0, 0, qRgb(1, 2, 3));
    trois.setPixel(1, 0, qRgb(4, 5, 6));
    trois.setPixel(2, 0, qRgb(4, 5, 6));
    EXPECT_EQ(U::CouleurDominante(trois), 0x00060504u);
    EXPECT_EQ(U::CouleurDominante(QImage()), 0u);
}

// The wanted colour where it reads with room to spare, else black or white,
// whichever reads better: never a poorer one than the wanted colour.
TEST(UtilitairesCouleur, CouleurTexteLisible) {
    const struct {
        TColor Fond, Voulue, Attendue;
    } cas[] = {
        {0x00A64280, 0x00000000, 0x00FFFFFF},  // black on #8042A6 (3.25): white (6.47)
        {0x001C8C89, 0x00000000, 0x00000000},  // black on #898C1C (5.83): white reads worse (3.60)
        {0x00FFFFFF, 0x000000C0, 0x000000C0},  // #C00000 on white (6.39): kept
        {0x00FFFFFF, 0x00E5A1CB, 0x00000000},  // #CBA1E5 on white (2.15): black
        {clBtnFace, clWindowText, clWindowText},  // system colours as what they stand for
    };
    for (const auto& c : cas) EXPECT_EQ(U::CouleurTexteLisible(c.Fond, c.Voulue), c.Attendue) << std::hex << c.Fond;
    EXPECT_NEAR(U::RapportContraste(clWindowText, clWindow), 21.0, 0.01);
}

TEST(JeuxCouleurs, TableDesJeux) {
    const auto& jeux = JeuxCouleursPredefinis();
    EXPECT_EQ(jeux[kJeuSouris].Nom, QStringLiteral("Souris"));
    EXPECT_EQ(jeux[kJeuSouris].CouleurMoyen1, 0x00B3B3B3u);
    EXPECT_EQ(jeux[kJeuOlive].Nom, QStringLiteral("Olive"));
    EXPECT_EQ(jeux[kJeuOlive].CouleurSombre, 0x000A6663u);
    EXPECT_EQ(jeux[7].Nom, QStringLiteral("Givré"));
    EXPECT_EQ(jeux[20].Nom, QStringLiteral("Azur"));
    EXPECT_EQ(jeux[20].CouleurLight, 0x00FFF2E6u);
    for (const auto& jeu : jeux) EXPECT_FALSE(jeu.EstVide()) << qPrintable(jeu.Nom);
    EXPECT_TRUE(TJeuxCouleurs{}.EstVide());
}

}  // namespace
