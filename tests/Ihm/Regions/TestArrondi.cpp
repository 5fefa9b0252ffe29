// Rounded controls: defaults, the radius and corners that follow the
// nearest rounded ancestor, the mask and the border, and the masks drawn as
// reviewed pictures.

#include "Ihm/Regions/PanneauEssai.h"

#include "HarnaisIhm/References.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Arrondi, ValeursParDefaut) {
    TPanneauEssai panneau;
    EXPECT_EQ(panneau.GetRayonCourbure(), 8);
    EXPECT_EQ(panneau.GetCoinsArrondis(), akBasGauche | akHautDroit | akBasDroit);
    EXPECT_FALSE(panneau.GetBordure());
    EXPECT_EQ(panneau.GetLargeurBordure(), 2u);
    EXPECT_EQ(panneau.GetCouleurBordure().CouleurActive(), 0x00B3B3B3u);
    EXPECT_EQ(panneau.GetCouleurBordure().CouleurInactive(), 0x00B3B3B3u);
    EXPECT_TRUE(panneau.GetParentRayonCourbure());
    EXPECT_TRUE(panneau.GetParentCoinsArrondis());
    EXPECT_TRUE(panneau.GetMAJRegion());
}

TEST(Arrondi, LeRayonEtLesCoinsSuiventLeConteneur) {
    // outer > plain widget > middle > inner: the plain widget is searched through.
    TPanneauEssai exterieur;
    QWidget intermediaire(&exterieur);
    auto* milieu = new TPanneauEssai(&intermediaire);
    auto* interieur = new TPanneauEssai(milieu);
    for (int rayon : {12, 5, 20}) {
        exterieur.SetRayonCourbure(rayon);
        EXPECT_EQ(milieu->GetRayonCourbure(), rayon);
        EXPECT_EQ(interieur->GetRayonCourbure(), rayon);
        EXPECT_TRUE(milieu->GetParentRayonCourbure());
    }
    exterieur.SetCoinsArrondis(kTousLesCoins);
    EXPECT_EQ(interieur->GetCoinsArrondis(), kTousLesCoins);

    // The container's own value keeps the flag on; another turns it off and
    // the subtree then follows the middle panel, not the outer one.
    milieu->SetRayonCourbure(20);
    EXPECT_TRUE(milieu->GetParentRayonCourbure());
    milieu->SetRayonCourbure(3);
    EXPECT_FALSE(milieu->GetParentRayonCourbure());
    EXPECT_EQ(interieur->GetRayonCourbure(), 3);
    exterieur.SetRayonCourbure(9);
    EXPECT_EQ(milieu->GetRayonCourbure(), 3);
    EXPECT_EQ(interieur->GetRayonCourbure(), 3);
    milieu->SetCoinsArrondis(akHautGauche);
    EXPECT_FALSE(milieu->GetParentCoinsArrondis());
    EXPECT_EQ(interieur->GetCoinsArrondis(), akHautGauche);

    // Following again copies the ancestor's value at once, without handing it down.
    milieu->SetParentRayonCourbure(true);
    EXPECT_EQ(milieu->GetRayonCourbure(), 9);
    EXPECT_EQ(interieur->GetRayonCourbure(), 3);
    milieu->SetParentCoinsArrondis(true);
    EXPECT_EQ(milieu->GetCoinsArrondis(), kTousLesCoins);

    // Without a rounded ancestor any value is kept and the flag stays.
    exterieur.SetRayonCourbure(4);
    EXPECT_TRUE(exterieur.GetParentRayonCourbure());
}

TEST(Arrondi, LeMasqueEstCalculeUneFois) {
    TPanneauEssai panneau;
    panneau.resize(40, 30);
    panneau.AppliquerContour();
    EXPECT_FALSE(panneau.GetMAJRegion());
    EXPECT_EQ(panneau.mask(), CalculerRegion(QRect(0, 0, 40, 30), panneau.GetCoinsArrondis(), 8));
    EXPECT_EQ(panneau.FRegion, panneau.mask());

    // Until something marks it, the region is not computed again.
    QRegion region;
    panneau.AppliquerArrondis(true, nullptr, region, QRect(0, 0, 10, 10));
    EXPECT_TRUE(region.isEmpty());
    for (const auto& changer : std::initializer_list<std::function<void()>>{
             [&] { panneau.SetBordure(true); }, [&] { panneau.SetLargeurBordure(3); },
             [&] { panneau.SetRayonCourbure(4); }, [&] { panneau.SetCoinsArrondis(0); }}) {
        changer();
        EXPECT_TRUE(panneau.GetMAJRegion());
        panneau.AppliquerContour();
        EXPECT_FALSE(panneau.GetMAJRegion());
    }
    // Without outline, the region is the caller's and only counts for a border.
    QRegion bordure;
    panneau.SetMAJRegion(true);
    panneau.SetBordure(false);
    panneau.AppliquerArrondis(false, nullptr, bordure, QRect(0, 0, 40, 30));
    EXPECT_TRUE(bordure.isEmpty());
    EXPECT_TRUE(panneau.GetMAJRegion());
}

namespace {

struct TCasMasque {
    const char* nom;
    QSize taille;
    int rayon;
    TCoinsArrondis coins;
    bool bordure;
    unsigned largeur;
    bool actif;
};

}  // namespace

// The masks of the radius and corner cases, with and without a border, as
// reviewed pictures: magenta outside the mask.
TEST(Arrondi, MasquesDeReference) {
    const TCasMasque cas[] = {
        {"coins_defaut_r8", {40, 30}, 8, THvCustomArrondi::kCoinsDefaut, false, 0, true},
        {"tous_coins_r8", {40, 30}, 8, kTousLesCoins, false, 0, true},
        {"bande_100x10_r8", {100, 10}, 8, kTousLesCoins, false, 0, true},
        {"coins_hauts_r5", {30, 20}, 5, akHautGauche | akHautDroit, false, 0, true},
        {"petit_r1", {7, 5}, 1, kTousLesCoins, false, 0, true},
        {"bordure_r8", {40, 30}, 8, kTousLesCoins, true, 2, true},
        {"bordure_desactive_r6", {30, 24}, 6, THvCustomArrondi::kCoinsDefaut, true, 1, false},
    };
    for (const TCasMasque& c : cas) {
        SCOPED_TRACE(c.nom);
        TPanneauEssai panneau;
        panneau.resize(c.taille);
        panneau.SetRayonCourbure(c.rayon);
        panneau.SetCoinsArrondis(c.coins);
        panneau.SetBordure(c.bordure);
        panneau.SetLargeurBordure(c.largeur);
        panneau.GetCouleurBordure().SetCouleurActive(0x00000080);
        panneau.GetCouleurBordure().SetCouleurInactive(0x00800000);
        panneau.setEnabled(c.actif);
        panneau.AppliquerContour();
        EXPECT_TRUE(ComparerAReference(Capturer(panneau), QStringLiteral("Regions/") + QLatin1String(c.nom),
                                       TComparaison::Exacte));
    }
}

TEST(Arrondi, PanneauxImbriquesDeReference) {
    TPanneauEssai exterieur(nullptr, QColor(0xE0, 0xE0, 0xE0));
    exterieur.resize(60, 40);
    auto* interieur = new TPanneauEssai(&exterieur, QColor(0x40, 0x40, 0x40));
    interieur->setGeometry(10, 8, 40, 24);
    exterieur.SetRayonCourbure(10);
    exterieur.SetCoinsArrondis(akHautGauche | akBasDroit);
    exterieur.AppliquerContour();
    interieur->AppliquerContour();
    EXPECT_EQ(interieur->GetRayonCourbure(), 10);
    EXPECT_TRUE(ComparerAReference(Capturer(exterieur), QStringLiteral("Regions/imbriques_r10"),
                                   TComparaison::Exacte));
}
