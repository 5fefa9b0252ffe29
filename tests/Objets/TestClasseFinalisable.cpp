#include "Objets/ClasseFinalisable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> gOrdre;
int gAppels = 0;

void FinaliserA() { gOrdre.push_back(1); }
void FinaliserB() { gOrdre.push_back(2); }
void FinaliserQuiEchoue() {
    gOrdre.push_back(3);
    throw 42;
}
void FinaliserQuiRevient() {
    ++gAppels;
    TClasseFinalisable::Enregistrer(&FinaliserQuiRevient);
}

TEST(ClasseFinalisable, LastRegisteredFirstAndFailuresSkipped) {
    TClasseFinalisable::FinaliserTout();  // start from an empty list
    gOrdre.clear();
    TClasseFinalisable::Enregistrer(&FinaliserA);
    TClasseFinalisable::Enregistrer(&FinaliserB);
    TClasseFinalisable::Enregistrer(&FinaliserQuiEchoue);
    TClasseFinalisable::FinaliserTout();
    EXPECT_EQ(gOrdre, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(TClasseFinalisable::Classes().isEmpty());
}

TEST(ClasseFinalisable, AClassThatKeepsComingBackIsGivenUpOn) {
    TClasseFinalisable::FinaliserTout();
    gAppels = 0;
    TClasseFinalisable::Enregistrer(&FinaliserQuiRevient);
    TClasseFinalisable::FinaliserTout();
    EXPECT_EQ(gAppels, 101);  // the 101st growth stops the run
    EXPECT_EQ(TClasseFinalisable::Classes().size(), 1);
    // A re-registration that replaces itself only once does not count against the limit.
    TClasseFinalisable::FinaliserTout();  // leaves it registered again, 101 more calls
    EXPECT_EQ(gAppels, 202);
}

}  // namespace
