// The current in-place input and the request to end it.

#include "Ihm/Saisies/ControleDynamiqueSaisie.h"
#include "Objets/Noyau/ObjetInterfacable.h"

#include <gtest/gtest.h>

namespace {

// Test controller that counts its own destruction through the shared integer, so a case can see
// when the registration lets it go. SaisieActive reports the public Active flag, and
// TerminerSaisie does nothing, so the end flags the cases check are not set by the controller.
class TSaisieEssai : public TObjetInterfacable, public virtual IControleDynamiqueSaisie {
    ORVO_CLASSE(TSaisieEssai, TObjetInterfacable)

public:
    explicit TSaisieEssai(int* liberees) : TObjetInterfacable(true), FLiberees(liberees) {}
    ~TSaisieEssai() override { ++*FLiberees; }

    bool Active = true;
    void TerminerSaisie(bool) override {}
    bool SaisieActive() override { return Active; }

protected:
    // This object answers for IControleDynamiqueSaisie here first; any other identifier falls
    // through to the base class lookup.
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IControleDynamiqueSaisie>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    int* FLiberees;
};

// Each case starts without a controller and with clear flags.
class ControleSaisie : public ::testing::Test {
protected:
    void SetUp() override {
        SetControleDynamiqueSaisie(nullptr);
        FinSaisie() = 0;
    }
    // Running SetUp again clears the registration, so each case's last controller is released
    // while Liberees still exists.
    void TearDown() override { SetUp(); }

    int Liberees = 0;  // outlives the controllers, released by TearDown at the latest
};

}  // namespace

TEST_F(ControleSaisie, SansControleurRienNeSeTermine) {
    EXPECT_FALSE(EstSaisieDynamiqueEnCours());
    EXPECT_FALSE(TerminerSaisieEnCours(true));
    EXPECT_FALSE(TerminerSaisieEnCours(false));
    EXPECT_EQ(FinSaisie(), 0);
}

TEST_F(ControleSaisie, UneSaisieActiveEstTerminee) {
    const struct {
        bool annuler;
        quint8 drapeaux;
    } cas[] = {{true, kFinSaisieDemandee | kFinSaisieAnnulee},
               {false, kFinSaisieDemandee | kFinSaisieValidee | kFinSaisiePerteFocus}};
    // Each pass registers a fresh controller, and the second registration replaces the first,
    // which is why exactly one release is counted once the loop ends.
    for (const auto& c : cas) {
        FinSaisie() = 0;
        SetControleDynamiqueSaisie(CreerRef<TSaisieEssai>(&Liberees));
        EXPECT_TRUE(EstSaisieDynamiqueEnCours());
        EXPECT_TRUE(TerminerSaisieEnCours(c.annuler));
        EXPECT_EQ(FinSaisie(), c.drapeaux) << c.annuler;
    }
    // The controller is counted: replacing or clearing it releases it.
    EXPECT_EQ(Liberees, 1);
    SetControleDynamiqueSaisie(nullptr);
    EXPECT_EQ(Liberees, 2);
}

// With Active false, the registered controller counts as not in progress: TerminerSaisieEnCours
// returns false and leaves FinSaisie() at zero.
TEST_F(ControleSaisie, UnEditeurCacheNeSaisitPlus) {
    Ref<TSaisieEssai> saisie = CreerRef<TSaisieEssai>(&Liberees);
    saisie->Active = false;
    SetControleDynamiqueSaisie(saisie);
    EXPECT_FALSE(EstSaisieDynamiqueEnCours());
    EXPECT_FALSE(TerminerSaisieEnCours(true));
    EXPECT_EQ(FinSaisie(), 0);
}
