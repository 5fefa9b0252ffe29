// The skin pack's control base and its helper: skin data kept by the
// control, its skin element found by name and lost with the skin data, the
// region it gives the control, and skin data taken from the container.

#include "Ihm/ControlesSkin/SkinControl.h"
#include "Ihm/Panneaux/DessinBoutons.h"
#include "Ihm/Regions/PanneauEssai.h"

#include "Ihm/ControlesSkin/SkinGenere.h"
#include "HarnaisIhm/References.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

class TControleEssai : public TbsSkinControl {
public:
    explicit TControleEssai(QWidget* parent = nullptr) : TbsSkinControl(parent, QStringLiteral("button")) {
        resize(30, 20);
    }
    int Lectures = 0;

protected:
    void LireElement() override { ++Lectures; }
    void Peindre(QPainter& painter) override { painter.fillRect(rect(), Qt::white); }
};

}  // namespace

TEST(ControleSkin, ElementTrouveEtPerdu) {
    const auto skin = SkinGenere();
    TControleEssai controle;
    EXPECT_EQ(controle.IndiceElement(), -1);
    EXPECT_TRUE(controle.mask().isEmpty());

    controle.SetHvSkinData(skin.get());
    EXPECT_EQ(controle.GetHvSkinData(), skin.get());
    ASSERT_NE(controle.Element(), nullptr);
    EXPECT_EQ(controle.Element()->Nom, QStringLiteral("button"));
    EXPECT_EQ(controle.mask(), CreerRegionControleSkin(controle));
    EXPECT_EQ(controle.Lectures, 1);

    controle.SetSkinDataName(QStringLiteral("inconnu"));
    EXPECT_EQ(controle.IndiceElement(), -1);
    EXPECT_TRUE(controle.mask().isEmpty());
    controle.SetSkinDataName(QStringLiteral("gauge"));
    EXPECT_GE(controle.IndiceElement(), 0);

    controle.ResetSkinData(false);  // nil forgets the element
    EXPECT_EQ(controle.IndiceElement(), -1);
    EXPECT_FALSE(controle.IsInitialized());
}

TEST(ControleSkin, EvenementEtDescendants) {
    const auto skin = SkinGenere();
    TControleEssai controle;
    auto* enfant = new TPanneauEssai(&controle);
    int appels = 0;
    controle.SetOnInitialiseSkinData([&](THvbsSkinData* s) {
        EXPECT_EQ(s, skin.get());
        ++appels;
    });
    controle.SetHvSkinData(skin.get());
    EXPECT_EQ(enfant->GetHvSkinData(), skin.get());
    controle.SetHvSkinData(skin.get());  // unchanged: told again all the same
    EXPECT_EQ(appels, 2);
    EXPECT_EQ(controle.Lectures, 1);

    // Neither reset goes down to the descendants.
    controle.ResetSkinData(true);
    EXPECT_FALSE(controle.IsInitialized());
    EXPECT_EQ(enfant->GetHvSkinData(), skin.get());
    EXPECT_EQ(appels, 2);
}

TEST(ControleSkin, PrendLeSkinDuConteneurAuPremierDessin) {
    const auto skin = SkinGenere();
    TPanneauEssai forme;
    forme.SetHvSkinData(skin.get());
    auto* controle = new TControleEssai;
    controle->setParent(&forme);  // after the skin data were pushed
    EXPECT_EQ(controle->GetHvSkinData(), skin.get());  // when its parent changed

    controle->ResetSkinData(false);
    (void)Capturer(*controle);  // painting looks again
    EXPECT_EQ(controle->GetHvSkinData(), skin.get());
}
