/*
 * Checks the skin data store: its default fonts and fonts made on demand, which picture names are
 * kept out of recolouring, and how colour sets recolour the pictures. The fixture attaches the
 * test image module before each test, so that SkinDataEssai can load the test skin file and add
 * the module's square as a named picture. The recolouring tests chain SetSkinJeuxCouleurs calls on
 * one store and compare it with a second store given a shorter chain. What they check is the order
 * of calls and where each recolouring starts from.
 */
#include "Ihm/GestionSkin/SkinData.h"

#include "Ihm/Dessin/Polices.h"
#include "Ihm/Images/ChargementImage.h"
#include "Ihm/Images/ModuleEssai.h"

#include <gtest/gtest.h>

namespace {

const auto& Jeux() { return JeuxCouleursPredefinis(); }
const TJeuxCouleurs& Olive() { return Jeux()[kJeuOlive]; }
const TJeuxCouleurs& Souris() { return Jeux()[kJeuSouris]; }
// Olive and Souris use named indices but Azur uses a literal one, so reordering the predefined
// list changes which set these tests call Azur.
const TJeuxCouleurs& Azur() { return Jeux()[20]; }

// The grey pixel of the test artwork (tests/Ihm/Images/module/carre.png).
const QPoint kPixelGris(0, 3);
// Opaque grey read at kPixelGris. Souris must move this pixel off it, and Azur applied from the
// reference copies must leave it in place.
constexpr QRgb kGris = 0xFF808080;

// Skin data on the test skin file, with the module's square as a named picture.
std::unique_ptr<THvbsSkinData> SkinDataEssai() {
    // The square is added after the skin file is loaded, so it comes after the skin's own
    // pictures, and the colour sets recolour it along with them.
    auto skinData = std::make_unique<THvbsSkinData>();
    skinData->ChargerFichierSkin(QStringLiteral(ORVO_SKIN_IHM_ESSAI));
    skinData->AjouterImage(ChargerImageRessource(TClasseGraphique::Bitmap, QStringLiteral("carre")),
                           QStringLiteral("carre"), false);
    return skinData;
}

// Looks a name up in the parallel NomsImages and Images lists with a case-sensitive indexOf, so
// only names present in the test skin are passed here.
QImage ImageDuSkin(THvbsSkinData& s, const QString& nom) { return s.Images().at(s.NomsImages().indexOf(nom)); }

class SkinData : public ::testing::Test {
protected:
    // Needed before SkinDataEssai or RechargerImages can load the "carre" picture from the test
    // module.
    void SetUp() override { AttacherModuleImagesEssai(); }
};

}  // namespace

TEST(SkinDataPolices, SeptPolicesArial8) {
    THvbsSkinData s;
    // Font 6 is the one checked in full: Arial, bold and with no colour of its own, unlike 3
    // (white) and 0 and 5 (black).
    const TPoliceCouleur& six = s.GetPolice(6);
    EXPECT_EQ(six.Police.family(), u"Arial");
    EXPECT_EQ(six.Police.pixelSize(), PixelsDePoints(8));  // 8 points at 96 dpi, whatever the screen
    EXPECT_TRUE(six.Police.bold());
    EXPECT_FALSE(six.Couleur.has_value());
    EXPECT_TRUE(s.GetPolice(3).Police.bold());
    EXPECT_EQ(s.GetPolice(3).Couleur, TColor(0x00FFFFFF));
    EXPECT_TRUE(s.GetPolice(5).Police.bold());
    EXPECT_EQ(s.GetPolice(5).Couleur, TColor(0));
    EXPECT_FALSE(s.GetPolice(0).Police.bold());
    EXPECT_EQ(s.GetPolice(0).Couleur, TColor(0));
    // Missing numbers are made on demand, modulo 128.
    s.GetPolice(135).Police.setItalic(true);
    // 135 − 128 = 7, so the italic set through number 135 shows on number 7, and a font made this
    // way is not bold.
    EXPECT_TRUE(s.GetPolice(7).Police.italic());
    EXPECT_FALSE(s.GetPolice(7).Police.bold());
}

TEST(SkinDataNoms, ImagesProtegeesEtCleDeJeu) {
    // Upper and lower case both count (MASK, scrollmask, Ci_x, boutonci_), while FondMasque, and
    // CI without its underscore, are not protected.
    for (const char* nom : {"MASK", "scrollmask", "FondMasque", "Ci_x", "boutonci_"}) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(THvbsSkinData::EstImageProtegee(QString::fromLatin1(nom)), QByteArray(nom) != "FondMasque");
    }
    EXPECT_FALSE(THvbsSkinData::EstImageProtegee(QStringLiteral("CI")));
    // The key is compared as one whole string, so any change to Olive's fields or to how the key
    // is built shows here.
    EXPECT_EQ(THvbsSkinData::CleJeu(Olive()), u"A66631C8C893EB3AF66CCC98DD9D6C2F2F1E5FFFE");
}

// "Olive" first changes nothing; "Souris" (grey) recolours the greys too;
// "Azur" after it starts again from the reference copies, so that the
// pictures are those of "Azur" applied straight after "Olive". Protected
// pictures keep their colours throughout.
TEST_F(SkinData, OliveSourisAzurDepuisLesCopiesDeReference) {
    auto s = SkinDataEssai();
    const QList<QImage> originales = s->Images();
    const QImage carre = s->GetImage(QStringLiteral("carre"))->Image();
    // Olive leaves every picture exactly as loaded, the added square included.
    s->SetSkinJeuxCouleurs(Olive());
    EXPECT_EQ(s->Images(), originales);
    EXPECT_EQ(s->GetImage(QStringLiteral("carre"))->Image(), carre);

    // Souris recolours the greys too, so the grey pixel moves both in the skin's button and in the
    // module's square.
    s->SetSkinJeuxCouleurs(Souris());
    EXPECT_EQ(s->SkinJeuxCouleurs(), Souris());
    EXPECT_NE(ImageDuSkin(*s, QStringLiteral("button")).pixel(kPixelGris), kGris);
    EXPECT_NE(s->GetImage(QStringLiteral("carre"))->Image().pixel(kPixelGris), kGris);

    // Azur restarts from the reference copies and not from Souris's output, so it must match a
    // store that only got Olive and then Azur, picture for picture.
    s->SetSkinJeuxCouleurs(Azur());
    auto direct = SkinDataEssai();
    direct->SetSkinJeuxCouleurs(Olive());
    direct->SetSkinJeuxCouleurs(Azur());
    EXPECT_EQ(s->Images(), direct->Images());
    EXPECT_EQ(s->GetImage(QStringLiteral("carre"))->Image(), direct->GetImage(QStringLiteral("carre"))->Image());
    const QImage bouton = ImageDuSkin(*s, QStringLiteral("button"));
    EXPECT_EQ(bouton.pixel(kPixelGris), kGris);
    // The skin file's first three pictures are button, ScrollMask and ci_fond in that order. The
    // button is recoloured, while the two protected ones stay identical to their loaded form.
    EXPECT_NE(bouton, originales.at(0));
    EXPECT_EQ(ImageDuSkin(*s, QStringLiteral("ScrollMask")), originales.at(1));
    EXPECT_EQ(ImageDuSkin(*s, QStringLiteral("ci_fond")), originales.at(2));
}

TEST_F(SkinData, ImagesParJeuMemorisees) {
    auto s = SkinDataEssai();
    // With per-set memory on, going back to Olive gives back the pictures as first seen under
    // Olive, here the loaded ones.
    s->MemoriserParJeu = true;
    const QList<QImage> originales = s->Images();
    s->SetSkinJeuxCouleurs(Olive());
    s->SetSkinJeuxCouleurs(Azur());
    EXPECT_NE(s->Images(), originales);
    s->SetSkinJeuxCouleurs(Olive());
    EXPECT_EQ(s->Images(), originales);
    EXPECT_EQ(s->SkinJeuxCouleurs(), Olive());
}

TEST_F(SkinData, ImagesNommees) {
    THvbsSkinData s;
    // An unknown name gives a null pointer rather than throwing.
    EXPECT_EQ(s.GetImage(QStringLiteral("jamais")), nullptr);
    QImage rouge(1, 1, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    s.AjouterImage(TGraphique(TClasseGraphique::Bitmap, rouge), QStringLiteral("double"), false);
    // A second picture under a name already used does not replace the first: lookup still returns
    // the red one, and it is case-sensitive.
    s.AjouterImage(TGraphique(TClasseGraphique::Bitmap, QImage(2, 2, QImage::Format_RGB32)), QStringLiteral("double"),
                   false);
    const TGraphique* premiere = s.GetImage(QStringLiteral("double"));
    ASSERT_NE(premiere, nullptr);
    EXPECT_EQ(premiere->Image(), rouge);
    EXPECT_TRUE(premiere->Transparent());
    EXPECT_EQ(premiere->CouleurTransparente(), kCouleurTransparenteArtwork);
    EXPECT_EQ(s.GetImage(QStringLiteral("DOUBLE")), nullptr);
}

// Reloading takes the module's picture again, recoloured into the current set.
TEST_F(SkinData, RechargerImages) {
    auto s = SkinDataEssai();
    s->SetSkinJeuxCouleurs(Olive());
    s->SetSkinJeuxCouleurs(Azur());
    const QImage avant = s->GetImage(QStringLiteral("carre"))->Image();
    s->GetImage(QStringLiteral("carre"))->Image().fill(Qt::black);
    // Whatever was done to the held picture, reloading must give the same Azur-recoloured square
    // as before.
    s->RechargerImages();
    EXPECT_EQ(s->GetImage(QStringLiteral("carre"))->Image(), avant);
    // Its reference copy was refreshed too: a next set starts from it.
    s->SetSkinJeuxCouleurs(Azur());
    EXPECT_EQ(s->GetImage(QStringLiteral("carre"))->Image(), avant);
}
