#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Objets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// These tests finalise the whole process state: the library is initialised
// again afterwards for the tests that follow.
class ClasseFinalisable : public ::testing::Test {
protected:
    void TearDown() override { InitialiserObjets(); }
};

std::vector<int> gOrdre;
int gAppels = 0;

void FinaliserA() { gOrdre.push_back(1); }
void FinaliserB() { gOrdre.push_back(2); }
void FinaliserQuiEchoue() {
    gOrdre.push_back(3);
    throw 42;
}
bool gRevenir = true;
void FinaliserQuiRevient() {
    ++gAppels;
    if (gRevenir) TClasseFinalisable::Enregistrer(&FinaliserQuiRevient);
}

TEST_F(ClasseFinalisable, LastRegisteredFirstAndFailuresSkipped) {
    TClasseFinalisable::FinaliserTout();  // start from an empty list
    gOrdre.clear();
    TClasseFinalisable::Enregistrer(&FinaliserA);
    TClasseFinalisable::Enregistrer(&FinaliserB);
    TClasseFinalisable::Enregistrer(&FinaliserQuiEchoue);
    TClasseFinalisable::FinaliserTout();
    EXPECT_EQ(gOrdre, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(TClasseFinalisable::Classes().isEmpty());
}

TEST_F(ClasseFinalisable, AClassThatKeepsComingBackIsGivenUpOn) {
    TClasseFinalisable::FinaliserTout();
    gAppels = 0;
    gRevenir = true;
    TClasseFinalisable::Enregistrer(&FinaliserQuiRevient);
    TClasseFinalisable::FinaliserTout();
    EXPECT_EQ(gAppels, 101);  // the 101st growth stops the run
    EXPECT_EQ(TClasseFinalisable::Classes().size(), 1);
    gRevenir = false;  // once it stops coming back, the list empties
    TClasseFinalisable::FinaliserTout();
    EXPECT_EQ(gAppels, 102);
    EXPECT_TRUE(TClasseFinalisable::Classes().isEmpty());
}

}  // namespace
