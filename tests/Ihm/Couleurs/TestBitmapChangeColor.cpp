/*
 * Tests TBitmapChangeColor, which recolours a QImage in place. Colours are mapped through
 * correspondences added one by one with AjouterCouleursEnCorrespondance, or prepared from two
 * colour sets with PreparerChangementJeu. Local helpers build one-row RGB32 images from TColor
 * values and read pixels back as TColor, so each expectation is a colour value. The cases cover
 * taking the target hue, greys, white, black and magenta, the colour cache, changing only the
 * set's colours, image formats, and changing one predefined set into another.
 */
#include "Ihm/Couleurs/BitmapChangeColor.h"
#include "Ihm/Couleurs/JeuxCouleurs.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using U = TUtilitairesCouleur;

// TColor holds red in its low byte (0x000000C0 is the "rouge" below), so the channels go through
// GetRGB before being packed into a QRgb.
QRgb EnQRgb(TColor c) {
    const TypeCouleurRGB rgb = U::GetRGB(c);
    return qRgb(rgb.Rouge, rgb.Vert, rgb.Bleu);
}

// The inverse of EnQRgb: alpha is dropped, and a round trip gives back the same TColor.
TColor EnTColor(QRgb p) { return U::SetRGB(quint8(qRed(p)), quint8(qGreen(p)), quint8(qBlue(p))); }

// One row of the given colours.
QImage Ligne(std::initializer_list<TColor> couleurs) {
    // Format_RGB32 makes every pixel opaque, with one pixel per listed colour in list order.
    QImage image(int(couleurs.size()), 1, QImage::Format_RGB32);
    int x = 0;
    for (const TColor c : couleurs) image.setPixel(x++, 0, EnQRgb(c));
    return image;
}

TColor Pixel(const QImage& image, int x) { return EnTColor(image.pixel(x, 0)); }

// With source and target on the same colour, coloured pixels take the target's hue h0 and keep
// their own saturation and value.
TEST(ChangementCouleurs, CourbesIdentiquesPrennentLaTeinte) {
    TBitmapChangeColor change;
    change.AjouterCouleursEnCorrespondance(0x00FFFFFE, 0x00FFFFFE);
    const TColor rouge = 0x000000C0, vert = 0x0040A040;
    // Two coloured pixels come first, then magenta, grey, white and black, which must all come out
    // unchanged.
    QImage image = Ligne({rouge, vert, 0x00FF00FF, 0x00808080, 0x00FFFFFF, 0});
    ASSERT_TRUE(change.ChangeImage(image));
    double h0, s, v;
    U::RGBtoHSV(0x00FFFFFE, h0, s, v);
    // Teinte reports the hue that was applied, the same h0 that RGBtoHSV gives for the target.
    EXPECT_EQ(change.Teinte(), h0);
    for (const auto& [x, origine] : {std::pair{0, rouge}, std::pair{1, vert}}) {
        double h1, s1, v1;
        U::RGBtoHSV(origine, h1, s1, v1);
        EXPECT_EQ(Pixel(image, x), U::HSVtoRGB(h0, s1, v1)) << x;
    }
    // Magenta, grey, white and black stay.
    EXPECT_EQ(Pixel(image, 2), 0x00FF00FFu);
    EXPECT_EQ(Pixel(image, 3), 0x00808080u);
    EXPECT_EQ(Pixel(image, 4), 0x00FFFFFFu);
    EXPECT_EQ(Pixel(image, 5), 0u);
    // A changed pixel stays opaque in a format with alpha.
    EXPECT_EQ(qAlpha(image.convertToFormat(QImage::Format_ARGB32).pixel(0, 0)), 255);
}

// Once IgnoreNiveauxGris is off, a grey can be recoloured: 0x808080 becomes exactly its
// correspondence 0x000080, while white, black and magenta are still kept.
TEST(ChangementCouleurs, GrisChangesSaufBlancEtNoir) {
    TBitmapChangeColor change;
    change.IgnoreNiveauxGris = false;
    change.AjouterCouleursEnCorrespondance(0x00808080, 0x00000080);
    QImage image = Ligne({0x00808080, 0x00FFFFFF, 0, 0x00FF00FF});
    ASSERT_TRUE(change.ChangeImage(image));
    EXPECT_EQ(Pixel(image, 0), 0x00000080u);  // the correspondence itself
    EXPECT_EQ(Pixel(image, 1), 0x00FFFFFFu);
    EXPECT_EQ(Pixel(image, 2), 0u);
    EXPECT_EQ(Pixel(image, 3), 0x00FF00FFu);
    // With Transparent off, magenta is no longer protected and follows its own correspondence like
    // any other colour.
    change.Transparent = false;
    change.AjouterCouleursEnCorrespondance(0x00FF00FF, 0x00123456);
    QImage magenta = Ligne({0x00FF00FF});
    ASSERT_TRUE(change.ChangeImage(magenta));
    EXPECT_EQ(Pixel(magenta, 0), 0x00123456u);
}

// Known colours are counted once each: the two "autre" pixels and 0x0A6663 make 2, because the
// repeated pixel reuses the cached result.
TEST(ChangementCouleurs, CacheEtSeulementLeJeu) {
    TBitmapChangeColor change;
    change.AjouterCouleursEnCorrespondance(0x000A6663, 0x00D46300);
    const TColor autre = 0x00204060;
    QImage image = Ligne({autre, autre, 0x000A6663});
    ASSERT_TRUE(change.ChangeImage(image));
    EXPECT_EQ(Pixel(image, 0), Pixel(image, 1));
    EXPECT_EQ(Pixel(image, 2), 0x00D46300u);
    EXPECT_EQ(change.NombreCouleursConnues(), 2);  // one computation for both pixels

    TBitmapChangeColor seulement;
    // When set, only colours that have a correspondence change, and any other colour is left
    // exactly as it was.
    seulement.ChangeSeulementCouleursDuJeuDeCouleur = true;
    seulement.AjouterCouleursEnCorrespondance(0x000A6663, 0x00D46300);
    QImage deux = Ligne({autre, 0x000A6663});
    ASSERT_TRUE(seulement.ChangeImage(deux));
    EXPECT_EQ(Pixel(deux, 0), autre);
    EXPECT_EQ(Pixel(deux, 1), 0x00D46300u);
}

// Null and 0×0 images return false; a 1×1 RGB888 image is accepted and converted to RGB32 in
// place.
TEST(ChangementCouleurs, FormatsEtImageVide) {
    TBitmapChangeColor change;
    QImage vide;
    EXPECT_FALSE(change.ChangeImage(vide));
    QImage zero(0, 0, QImage::Format_RGB32);
    EXPECT_FALSE(change.ChangeImage(zero));
    QImage rgb888(1, 1, QImage::Format_RGB888);
    rgb888.fill(Qt::magenta);
    EXPECT_TRUE(change.ChangeImage(rgb888));
    EXPECT_EQ(rgb888.format(), QImage::Format_RGB32);
}

TEST(ChangementCouleurs, JeuOliveVersJeuGris) {
    const auto& jeux = JeuxCouleursPredefinis();
    TBitmapChangeColor change;
    // Olive's light, medium and dark colours map exactly onto Souris's, and the grey target
    // switches IgnoreNiveauxGris off.
    change.PreparerChangementJeu(jeux[kJeuOlive], jeux[kJeuSouris]);
    EXPECT_FALSE(change.IgnoreNiveauxGris);  // "Souris" is grey
    const TJeuxCouleurs& o = jeux[kJeuOlive];
    QImage image = Ligne({o.CouleurLight, o.CouleurMoyen1, o.CouleurSombre});
    ASSERT_TRUE(change.ChangeImage(image));
    EXPECT_EQ(Pixel(image, 0), jeux[kJeuSouris].CouleurLight);
    EXPECT_EQ(Pixel(image, 1), jeux[kJeuSouris].CouleurMoyen1);
    EXPECT_EQ(Pixel(image, 2), jeux[kJeuSouris].CouleurSombre);
    TBitmapChangeColor couleur;
    // A coloured target such as set 20 leaves IgnoreNiveauxGris on.
    couleur.PreparerChangementJeu(o, jeux[20]);
    EXPECT_TRUE(couleur.IgnoreNiveauxGris);
}

}  // namespace
