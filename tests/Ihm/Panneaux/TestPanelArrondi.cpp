// The rounded panel: its settings at creation, its region recomputed at the
// first paint after a resize, and its container's radius.

#include "Ihm/Panneaux/PanelArrondi.h"

#include "HarnaisIhm/References.h"

#include <gtest/gtest.h>

TEST(PanelArrondi, ReglagesALaCreation) {
    THvPanelArrondi panneau;
    EXPECT_EQ(panneau.GetRayonCourbure(), 8);
    EXPECT_EQ(panneau.GetCoinsArrondis(), akBasGauche | akHautDroit | akBasDroit);
    EXPECT_FALSE(panneau.GetBordure());
    EXPECT_EQ(panneau.GetLargeurBordure(), 1u);
    EXPECT_EQ(panneau.GetCouleurBordure().CouleurInactive(), 0x00B3B3B3u);
    EXPECT_EQ(panneau.Color(), clBtnFace);
    EXPECT_FALSE(panneau.ParentColor());
    EXPECT_EQ(panneau.font().family(), QStringLiteral("Arial"));
    // The base panel follows its parent's colour by default; THvPanelArrondi does not.
    EXPECT_TRUE(THvCustomPanelArrondi().ParentColor());
}

TEST(PanelArrondi, RetaillerRecalculeLaRegionAuDessinSuivant) {
    THvPanelArrondi panneau;
    panneau.resize(40, 30);
    panneau.show();  // resized at once
    (void)Capturer(panneau);
    // The paint has applied the region and cleared the pending flag.
    EXPECT_FALSE(panneau.GetMAJRegion());
    EXPECT_EQ(panneau.mask().boundingRect(), QRect(0, 0, 40, 30));
    panneau.resize(60, 20);
    // A resize only marks the region as stale; the mask keeps the old size until the next paint.
    EXPECT_TRUE(panneau.GetMAJRegion());
    EXPECT_EQ(panneau.mask().boundingRect(), QRect(0, 0, 40, 30));  // not before the paint
    (void)Capturer(panneau);
    EXPECT_EQ(panneau.mask().boundingRect(), QRect(0, 0, 60, 20));
    // The computed region is the one set as the mask.
    EXPECT_EQ(panneau.Region(), panneau.mask());
}

TEST(PanelArrondi, PanneauDansUnPanneau) {
    THvPanelArrondi exterieur;
    auto* interieur = new THvPanelArrondi(&exterieur);
    for (int rayon : {4, 12}) {
        exterieur.SetRayonCourbure(rayon);
        // The inner panel follows each radius its container takes while linked.
        EXPECT_EQ(interieur->GetRayonCourbure(), rayon);
    }
    interieur->SetRayonCourbure(12);
    // Setting the same radius as the container keeps the link; a different one breaks it.
    EXPECT_TRUE(interieur->GetParentRayonCourbure());
    interieur->SetRayonCourbure(3);
    EXPECT_FALSE(interieur->GetParentRayonCourbure());
}

TEST(PanelArrondi, Dessin) {
    THvPanelArrondi panneau;
    panneau.resize(60, 30);
    panneau.SetBordure(true);
    panneau.SetColor(0x00FFFFFF);
    // An exact comparison: any pixel differing from the reference fails.
    EXPECT_TRUE(ComparerAReference(Capturer(panneau), QStringLiteral("Panneaux/panel_arrondi_bordure"),
                                   TComparaison::Exacte));
}
