/*
 * Checks ChargerImageRessource, TailleImageAdmise and THvPngImage. ChargerImageRessource should
 * build each graphic class from its resource type, and give a blank 2 x 2 picture of the class
 * asked for whenever a resource can't be loaded. TailleImageAdmise should bound picture sizes, and
 * THvPngImage should turn alpha into a transparent colour. The fixture attaches the test module
 * before each test.
 */
#include "Ihm/Images/ChargementImage.h"

#include "Ihm/Images/ModuleEssai.h"

#include <gtest/gtest.h>

namespace {

// One case: the class and name asked for, the size and format expected, and one pixel with its
// expected colour.
struct CasImage {
    TClasseGraphique Classe;
    const char* Nom;
    QSize Taille;
    QImage::Format Format;
    QPoint Point;
    QRgb Couleur;
};

// Each colour channel within ecart levels, alpha exactly equal; the slack is needed by the lossy
// JPEG case.
bool Proches(QRgb a, QRgb b, int ecart) {
    return qAbs(qRed(a) - qRed(b)) <= ecart && qAbs(qGreen(a) - qGreen(b)) <= ecart &&
           qAbs(qBlue(a) - qBlue(b)) <= ecart && qAlpha(a) == qAlpha(b);
}

class ChargementImage : public ::testing::Test {
protected:
    void SetUp() override { AttacherModuleImagesEssai(); }
};

}  // namespace

// Each class from its resource type, names without regard to case; a JPEG
// within a few levels of its colours.
TEST_F(ChargementImage, ChaqueClasseDepuisSonTypeDeRessource) {
    // The same name under Bitmap and Png gives pictures of different formats, RGB32 and ARGB32;
    // the icon keeps a half-transparent alpha of 128.
    const CasImage cas[] = {
        {TClasseGraphique::Bitmap, "Carre", {4, 4}, QImage::Format_RGB32, {3, 3}, 0xFFFF00FF},
        {TClasseGraphique::Png, "carre", {4, 4}, QImage::Format_ARGB32, {0, 0}, 0xFFFEFFE5},
        {TClasseGraphique::Icone, "ICONE", {2, 2}, QImage::Format_ARGB32, {1, 0}, qRgba(10, 20, 30, 128)},
        {TClasseGraphique::Bitmap, "CarreBmp", {3, 2}, QImage::Format_RGB32, {2, 1}, qRgb(0, 0, 255)},
        {TClasseGraphique::Jpeg, "photo", {8, 8}, QImage::Format_RGB32, {4, 4}, qRgb(200, 40, 40)},
    };
    for (const CasImage& c : cas) {
        // Names the case in every failure message inside the loop.
        SCOPED_TRACE(c.Nom);
        const TGraphique g = ChargerImageRessource(c.Classe, QString::fromLatin1(c.Nom));
        EXPECT_EQ(g.Classe(), c.Classe);
        EXPECT_EQ(g.Image().size(), c.Taille);
        EXPECT_EQ(g.Image().format(), c.Format);
        EXPECT_TRUE(Proches(g.Image().pixel(c.Point), c.Couleur, 3)) << std::hex << g.Image().pixel(c.Point);
    }
}

// Missing, unreadable, of another kind, or announcing more pixels than
// allowed: a blank 2 x 2 picture of the class asked for. "LARGE" is a JPEG
// 9000 pixels wide whose data is cut: libjpeg would decode it as grey rows
// if its header were not checked first.
TEST_F(ChargementImage, InchargeableDonneDeuxSurDeux) {
    // Icone "CARRE" exists only as another type of resource; the other names cover missing,
    // damaged and oversized data in turn.
    const std::pair<TClasseGraphique, const char*> cas[] = {
        {TClasseGraphique::Bitmap, "ABSENT"},   {TClasseGraphique::Png, "ABSENT"},
        {TClasseGraphique::Icone, "CARRE"},     {TClasseGraphique::Jpeg, "ABSENT"},
        {TClasseGraphique::Png, "ABIME"},       {TClasseGraphique::Jpeg, "ABIME"},
        {TClasseGraphique::Png, "IMMENSE"},     {TClasseGraphique::Bitmap, "BMPIMMENSE"},
        {TClasseGraphique::Jpeg, "IMMENSE"},    {TClasseGraphique::Jpeg, "LARGE"},
    };
    for (const auto& [classe, nom] : cas) {
        SCOPED_TRACE(nom);
        const TGraphique g = ChargerImageRessource(classe, QString::fromLatin1(nom));
        EXPECT_EQ(g.Classe(), classe);
        EXPECT_EQ(g.Image().size(), QSize(2, 2));
        // A white pixel at (1, 1) shows a blank picture, not a partly decoded one.
        EXPECT_EQ(g.Image().pixel(1, 1), qRgb(255, 255, 255));
    }
}

// 8192 x 2048 is admitted but 4097 x 4097 is refused, though each side is within 8192: its
// 16,785,409 pixels are more than the 16,777,216 of 8192 x 2048. A side of 0 is refused too.
TEST(TailleImageAdmise, Bornes) {
    EXPECT_TRUE(TailleImageAdmise(1, 1));
    EXPECT_TRUE(TailleImageAdmise(8192, 2048));
    EXPECT_FALSE(TailleImageAdmise(8193, 1));
    EXPECT_FALSE(TailleImageAdmise(1, 8193));
    EXPECT_FALSE(TailleImageAdmise(4097, 4097));
    EXPECT_FALSE(TailleImageAdmise(0, 5));
}

// The fully transparent pixel takes the transparent colour, the opaque one keeps its RGB, and the
// bitmap is marked transparent with that colour.
TEST(THvPngImage, InitTransparentBitmap) {
    QImage png(2, 1, QImage::Format_ARGB32);
    png.setPixel(0, 0, qRgba(0, 0, 0, 0));
    png.setPixel(1, 0, qRgba(10, 20, 30, 255));
    TGraphique bitmap;
    THvPngImage(png).InitTransparentBitmap(bitmap, kCouleurTransparenteArtwork);
    EXPECT_EQ(bitmap.Image().size(), QSize(2, 1));
    EXPECT_EQ(bitmap.Image().pixel(0, 0), kCouleurTransparenteArtwork);
    EXPECT_EQ(bitmap.Image().pixel(1, 0), qRgb(10, 20, 30));
    EXPECT_TRUE(bitmap.Transparent());
    EXPECT_EQ(bitmap.CouleurTransparente(), kCouleurTransparenteArtwork);
}
