// Skin data through a tree of controls: found from the nearest initialised
// ancestor, pushed only to descendants that have none, cleared on request.

#include "Ihm/Regions/PanneauEssai.h"

#include "Ihm/GestionSkin/SkinData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

THvbsSkinData* SkinDataCherchee(const QWidget* controle) {
    THvbsSkinData* trouvee = nullptr;
    const bool ok = TOutilSkinnable::ChercherSkinData(controle, trouvee);
    EXPECT_EQ(ok, trouvee != nullptr);
    return trouvee;
}

// form > plain widget > a > b, and form > c > d.
struct TArbre {
    TPanneauEssai forme;
    QWidget* simple = new QWidget(&forme);
    TPanneauEssai* a = new TPanneauEssai(simple);
    TPanneauEssai* b = new TPanneauEssai(a);
    TPanneauEssai* c = new TPanneauEssai(&forme);
    TPanneauEssai* d = new TPanneauEssai(c);
};

}  // namespace

TEST(Skinnable, ChercheLAncetreInitialiseLePlusProche) {
    THvbsSkinData formeS;
    THvbsSkinData propre;
    TArbre arbre;
    EXPECT_EQ(SkinDataCherchee(arbre.b), nullptr);
    EXPECT_EQ(SkinDataCherchee(nullptr), nullptr);
    EXPECT_FALSE(arbre.b->Skinnable().InitSiNecessaire());

    arbre.c->SetHvSkinData(&propre);
    EXPECT_EQ(SkinDataCherchee(arbre.c), &propre);  // the control's own
    EXPECT_EQ(SkinDataCherchee(arbre.d), &propre);  // d took it when c got it

    // a and b forget what the form gave them: b's nearest skinnable ancestor
    // a is passed over, the form's skin data is found above it.
    arbre.forme.SetHvSkinData(&formeS);
    arbre.a->ResetSkinData(false);
    arbre.b->ResetSkinData(false);
    EXPECT_FALSE(arbre.b->IsInitialized());
    EXPECT_EQ(SkinDataCherchee(arbre.b), &formeS);
    EXPECT_TRUE(arbre.b->Skinnable().InitSiNecessaire());
    EXPECT_EQ(arbre.b->GetHvSkinData(), &formeS);
    EXPECT_FALSE(arbre.a->IsInitialized());
}

TEST(Skinnable, DonneeAuxSeulsDescendantsSansSkin) {
    THvbsSkinData formeS;
    THvbsSkinData propre;
    TArbre arbre;
    arbre.c->SetHvSkinData(&propre);
    std::vector<THvbsSkinData*> annonces;
    arbre.b->SetOnInitialiseSkinData([&](THvbsSkinData* s) { annonces.push_back(s); });

    arbre.forme.SetHvSkinData(&formeS);
    EXPECT_EQ(arbre.a->GetHvSkinData(), &formeS);  // through the plain widget
    EXPECT_EQ(arbre.b->GetHvSkinData(), &formeS);
    EXPECT_EQ(arbre.c->GetHvSkinData(), &propre);  // kept, and so is its subtree
    EXPECT_EQ(arbre.d->GetHvSkinData(), &propre);
    arbre.forme.SetHvSkinData(&formeS);  // unchanged: nothing is told again
    EXPECT_EQ(annonces, std::vector<THvbsSkinData*>{&formeS});

    // ResetSkinData(true) clears every skinnable descendant and tells nobody.
    arbre.forme.ResetSkinData(true);
    for (const TPanneauEssai* p : {&arbre.forme, arbre.a, arbre.b, arbre.c, arbre.d})
        EXPECT_FALSE(p->IsInitialized());
    EXPECT_EQ(annonces.size(), 1u);
}

TEST(Skinnable, InitialisationParesseuse) {
    THvbsSkinData formeS;
    THvbsSkinData autre;
    TArbre arbre;
    arbre.forme.SetHvSkinData(&formeS);
    // A control put into the tree later takes its container's skin data when first drawn.
    auto* tardif = new TPanneauEssai(arbre.simple);
    EXPECT_FALSE(tardif->IsInitialized());
    EXPECT_TRUE(tardif->Skinnable().InitSiNecessaire());
    EXPECT_EQ(tardif->GetHvSkinData(), &formeS);
    // An initialised control keeps its own; Init takes the ancestor's all the same.
    arbre.b->SetHvSkinData(&autre);
    EXPECT_TRUE(arbre.b->Skinnable().InitSiNecessaire());
    EXPECT_EQ(arbre.b->GetHvSkinData(), &autre);
    EXPECT_TRUE(arbre.b->Skinnable().Init());
    EXPECT_EQ(arbre.b->GetHvSkinData(), &formeS);
    EXPECT_TRUE(arbre.b->GetUseSkinFont());
}
