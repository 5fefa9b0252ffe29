/*
 * Checks the picture cache: how keys are built from class and name, sharing versus copying of
 * cached pixels, one entry per class, caching of a missing resource, and a processing run only
 * once. Each fixture test creates a TGestionCacheImages and registers it through TServiceEnPlace
 * for the test's lifetime, so the free function ChargerImageCache goes through it. SetUp attaches
 * the test module before any load. The last test runs without the fixture, so no cache is in place
 * and ChargerImageCache loads from the resource directly.
 */
#include "Ihm/Images/ImplGestionCacheImages.h"

#include "Ihm/Images/ModuleEssai.h"

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "ServiceEnPlace.h"

#include <gtest/gtest.h>

namespace {

// A processing that counts its calls in a caller's int and returns a 5 x 5 red bitmap, so a test
// can tell whether the cache ran it again.
class TTraitementCompte : public TTraitementImage {
public:
    explicit TTraitementCompte(int& appels) : FAppels(appels) {}
    TGraphique Traitement() override {
        ++FAppels;
        QImage image(5, 5, QImage::Format_RGB32);
        image.fill(Qt::red);
        return TGraphique(TClasseGraphique::Bitmap, image);
    }

private:
    // A reference, so the counted int must outlive every call to Traitement.
    int& FAppels;
};

class CacheImages : public ::testing::Test {
protected:
    void SetUp() override { AttacherModuleImagesEssai(); }

    // Declared before FCacheEnPlace, so the cache exists before its pointer is registered, and the
    // registration is destroyed before the cache.
    Ref<TGestionCacheImages> FCache = CreerRef<TGestionCacheImages>();
    const TServiceEnPlace FCacheEnPlace{IGestionCacheImages::IID, FCache.get()};
};

}  // namespace

// The key is the class's type name, "-#", then the name; with no class the PNG class name is used.
TEST_F(CacheImages, CleParClasse) {
    EXPECT_EQ(FCache->GetCle(QStringLiteral("carre"), std::nullopt), u"THvPngImage-#carre");
    EXPECT_EQ(FCache->GetCle(QStringLiteral("carre"), TClasseGraphique::Bitmap), u"TBitmap-#carre");
}

// Without copy the cached picture's pixels themselves, which a caller's
// change leaves untouched; with copy, equal pixels of its own.
TEST_F(CacheImages, SansCopiePartageAvecCopiePropre) {
    // "CARRE" and "carre" reach the same entry: an equal cacheKey means the same shared QImage
    // data.
    const TGraphique a = ChargerImageCache(QStringLiteral("CARRE"), std::nullopt, false);
    TGraphique b = ChargerImageCache(QStringLiteral("carre"), std::nullopt, false);
    EXPECT_EQ(a.Image().cacheKey(), b.Image().cacheKey());
    // With copy the pixels compare equal under a cacheKey of their own; with no class asked, the
    // class is Png.
    const TGraphique c = ChargerImageCache(QStringLiteral("carre"), std::nullopt, true);
    EXPECT_NE(c.Image().cacheKey(), a.Image().cacheKey());
    EXPECT_EQ(c.Image(), a.Image());
    EXPECT_EQ(c.Classe(), TClasseGraphique::Png);

    // b's QImage detaches on write, so the cached picture keeps its pixel at (0, 0), the value
    // ChargementImage expects for the Png case.
    b.Image().setPixel(0, 0, qRgb(1, 2, 3));
    const TGraphique d = ChargerImageCache(QStringLiteral("carre"), std::nullopt, false);
    EXPECT_EQ(d.Image().cacheKey(), a.Image().cacheKey());
    EXPECT_EQ(d.Image().pixel(0, 0), 0xFFFEFFE5);
    // Three loads, one entry: neither name case nor the copy flag adds an entry.
    EXPECT_EQ(FCache->NombreImages(), 1);
}

TEST_F(CacheImages, UneEntreeParClasse) {
    const TGraphique png = FCache->GetImage(TClasseGraphique::Png, QStringLiteral("carre"), false);
    const TGraphique bitmap = FCache->GetImage(TClasseGraphique::Bitmap, QStringLiteral("carre"), false);
    EXPECT_EQ(FCache->NombreImages(), 2);
    EXPECT_EQ(png.Image().format(), QImage::Format_ARGB32);
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
}

// A missing picture is cached as its 2 x 2 stand-in: the module is not
// asked again, even once the name appears there.
TEST_F(CacheImages, RessourceAbsenteMiseEnCache) {
    const TGraphique absente = FCache->GetImage(TClasseGraphique::Bitmap, QStringLiteral("ABSENT"), false);
    EXPECT_EQ(absente.Image().size(), QSize(2, 2));
    EXPECT_EQ(FCache->NombreImages(), 1);
    EXPECT_EQ(FCache->GetImage(TClasseGraphique::Bitmap, QStringLiteral("absent"), false).Image().cacheKey(),
              absente.Image().cacheKey());
}

TEST_F(CacheImages, TraitementAppeleUneFois) {
    int appels = 0;
    FCache->AjouterTraitement(QStringLiteral("TBitmap-#Fait"), std::make_unique<TTraitementCompte>(appels));
    const TGraphique a = FCache->GetImage(TClasseGraphique::Bitmap, QStringLiteral("fait"), false);
    const TGraphique b = FCache->GetImage(TClasseGraphique::Bitmap, QStringLiteral("FAIT"), false);
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(a.Image().size(), QSize(5, 5));
    EXPECT_EQ(a.Image().cacheKey(), b.Image().cacheKey());
    FCache->RetirerVariantesDaltonien();
    EXPECT_EQ(FCache->NombreImages(), 1);
    FCache->Vider();
    EXPECT_EQ(FCache->NombreImages(), 0);
    EXPECT_EQ(FCache->GetImage(TClasseGraphique::Bitmap, QStringLiteral("fait"), false).Image().size(), QSize(2, 2));
}

TEST(CacheImagesAbsent, ChargementDirect) {
    AttacherModuleImagesEssai();
    ASSERT_FALSE(GetGestionCacheImages());
    EXPECT_EQ(ChargerImageCache(QStringLiteral("carre"), std::nullopt, false).Image().size(), QSize(4, 4));
}
