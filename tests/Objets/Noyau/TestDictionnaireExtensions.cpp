/*
 * Tests the process-wide registry that maps GUIDs to service objects: lookup of unknown keys,
 * refusal of a second service under a taken GUID, removal, and the registry's behaviour under
 * finalisation. Each test registers TSonde probes that bump the fixture's detruits counter when
 * destroyed, so each test can check which services the registry freed. Typed accessors such as
 * GetJournauxEvenements and GetService read the same registry as the raw GetExtension. TearDown
 * empties the registry after every test so no registration reaches the next one.
 */
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Objets/Objets.h"
#include "Objets/Sondes.h"

#include <gtest/gtest.h>

namespace {

// Three distinct GUIDs used only as registry keys in these tests.
constexpr TGUID kA = TGUID::Depuis("{11111111-0000-0000-0000-000000000001}");
constexpr TGUID kB = TGUID::Depuis("{11111111-0000-0000-0000-000000000002}");
constexpr TGUID kC = TGUID::Depuis("{11111111-0000-0000-0000-000000000003}");

class DictionnaireExtensions : public ::testing::Test {
protected:
    // Probes still registered are released here, after the test body, so any counter they write to
    // must live in the fixture rather than on the test's stack.
    void TearDown() override { TSingletonDictionnaireExtensions::ViderExtensions(); }
    int detruits = 0;  // outlives the registrations, which go in TearDown
};

// An empty registry answers nil for a raw GUID and through both typed accessor forms; the Try form
// reports the absence by returning false.
TEST_F(DictionnaireExtensions, UnknownServiceIsNil) {
    EXPECT_FALSE(TSingletonDictionnaireExtensions::GetExtension(kA));
    EXPECT_FALSE(GetJournauxEvenements());
    Ref<IJournauxEvenements> journaux;
    EXPECT_FALSE(TryGetJournauxEvenements(journaux));
}

// The refused call raises EListError instead of replacing the entry: GetService still reaches the
// first probe, whose value is 1.
TEST_F(DictionnaireExtensions, SecondRegistrationUnderAGuidFailsAndKeepsTheFirst) {
    Ref<TSonde> premier = CreerRef<TSonde>(true, &detruits, 1);
    Ref<TSonde> second = CreerRef<TSonde>(true, &detruits, 2);
    TSingletonDictionnaireExtensions::AjouterExtension(ISonde::IID, premier.get());
    EXPECT_THROW(TSingletonDictionnaireExtensions::AjouterExtension(ISonde::IID, second.get()), EListError);
    EXPECT_EQ(GetService<ISonde>()->Valeur(), 1);
}

// One service registered under kA and kB forms a single entry, so removing it by kA also drops kB
// while kC stays. Afterwards only the local Ref holds the probe, which gives a count of 1.
TEST_F(DictionnaireExtensions, RemovingOneGuidRemovesEveryGuidOfThatService) {
    Ref<TSonde> multiple = CreerRef<TSonde>(true, &detruits, 1);
    Ref<TSonde> autre = CreerRef<TSonde>(true, &detruits, 2);
    TSingletonDictionnaireExtensions::AjouterExtension({kA, kB}, multiple.get());
    TSingletonDictionnaireExtensions::AjouterExtension(kC, autre.get());
    TSingletonDictionnaireExtensions::SupprimerExtension(kA);
    EXPECT_FALSE(TSingletonDictionnaireExtensions::GetExtension(kA));
    EXPECT_FALSE(TSingletonDictionnaireExtensions::GetExtension(kB));
    EXPECT_TRUE(TSingletonDictionnaireExtensions::GetExtension(kC));
    TSingletonDictionnaireExtensions::SupprimerExtension(kA);  // unknown: nothing
    EXPECT_EQ(multiple->RefCount(), 1);                     // the registry let go
}

// The GUIDs are tried in order with no rollback. kA is stored for b, kB is refused because a
// already holds it, and kC is never reached.
TEST_F(DictionnaireExtensions, ArrayRegistrationStopsAtTheFirstRefusedGuid) {
    Ref<TSonde> a = CreerRef<TSonde>(true, &detruits), b = CreerRef<TSonde>(true, &detruits);
    TSingletonDictionnaireExtensions::AjouterExtension(kB, a.get());
    EXPECT_THROW(TSingletonDictionnaireExtensions::AjouterExtension({kA, kB, kC}, b.get()), EListError);
    EXPECT_EQ(TSingletonDictionnaireExtensions::GetExtension(kA), Ref<IInterface>(b.get()));
    EXPECT_EQ(TSingletonDictionnaireExtensions::GetExtension(kB), Ref<IInterface>(a.get()));
    EXPECT_FALSE(TSingletonDictionnaireExtensions::GetExtension(kC));
}

// The registry accepts any object under any GUID. The typed accessor raises EInvalidCast when the
// stored object lacks the interface, rather than answering nil.
TEST_F(DictionnaireExtensions, AccessorRaisesWhenTheRegisteredObjectLacksTheInterface) {
    Ref<TSonde> sonde = CreerRef<TSonde>(true, &detruits);
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID, sonde.get());
    EXPECT_THROW(GetJournauxEvenements(), EInvalidCast);
}

// Creer hands over an unreferenced object, so the registry is its only holder and finalising the
// registry frees it (detruits 1). Once InitialiserObjets runs, the lookup sees a fresh, empty
// registry.
TEST_F(DictionnaireExtensions, FinalisationReleasesServicesAndANewRegistryStartsEmpty) {
    TSingletonDictionnaireExtensions::AjouterExtension(kA, Creer<TSonde>(true, &detruits));
    TClasseFinalisable::FinaliserTout();
    InitialiserObjets();  // for the tests that follow
    EXPECT_EQ(detruits, 1);
    EXPECT_FALSE(TSingletonDictionnaireExtensions::GetExtension(kA));
}

// Services are often handed over freshly created: one refused is freed, not lost.
TEST_F(DictionnaireExtensions, RefusedFreshServiceIsFreed) {
    // Both refused services are created fresh with values 2 and 3. The registry frees each one
    // when it refuses it, and the probe valued 1 keeps kA.
    Ref<TSonde> premier = CreerRef<TSonde>(true, &detruits, 1);
    TSingletonDictionnaireExtensions::AjouterExtension(kA, premier.get());
    EXPECT_THROW(TSingletonDictionnaireExtensions::AjouterExtension(kA, Creer<TSonde>(true, &detruits, 2)), EListError);
    EXPECT_THROW(TSingletonDictionnaireExtensions::AjouterExtension({kA, kB}, Creer<TSonde>(true, &detruits, 3)),
                 EListError);
    EXPECT_EQ(detruits, 2);  // both refused; the first service stays
    EXPECT_EQ(Caster<ISonde>(TSingletonDictionnaireExtensions::GetExtension(kA))->Valeur(), 1);
}

// A service that uses the registry while the finalisation frees it gets a
// new, empty one, which the finalisation frees in turn.
class TSondeTardive : public TSonde {
public:
    using TSonde::TSonde;
    // Runs while finalisation is freeing the registry. The registration goes into a newly made
    // registry, which is why kA is absent there; a null counter keeps this probe out of detruits.
    ~TSondeTardive() override {
        TSingletonDictionnaireExtensions::AjouterExtension(kB, Creer<TSonde>(true, nullptr));
        EXPECT_FALSE(TSingletonDictionnaireExtensions::GetExtension(kA));
    }
};

// Only the late probe is counted (1). The empty finalisable list shows that the remade registry
// was itself finalised in the same run, so kB is gone after reinitialising.
TEST_F(DictionnaireExtensions, RegistryUsedDuringItsFinalisationIsMadeAgainAndFinalised) {
    TSingletonDictionnaireExtensions::AjouterExtension(kA, Creer<TSondeTardive>(true, &detruits));
    TClasseFinalisable::FinaliserTout();
    EXPECT_EQ(detruits, 1);
    EXPECT_TRUE(TClasseFinalisable::Classes().isEmpty());
    InitialiserObjets();
    EXPECT_FALSE(TSingletonDictionnaireExtensions::GetExtension(kB));
}

}  // namespace
