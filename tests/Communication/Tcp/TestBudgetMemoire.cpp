#include "Communication/Tcp/BudgetMemoire.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bound of 1,024 bytes: its high mark is 896, and a link holding 8 bytes
// or more is among those that hold the most.
struct BudgetMemoire : ::testing::Test {
    TBudgetMemoire Budget{1024};
    std::vector<qint32> Reprises;
    void SetUp() override { Budget.SurReprise = [this](qint32 cle) { Reprises.push_back(cle); }; }
};

TEST_F(BudgetMemoire, AReadIsGrantedWithinTheBoundAndTheReserveIsLeftToLinksHoldingLittle) {
    ASSERT_EQ(Budget.MarqueHaute(), 896);
    struct Cas {
        qint64 autres;   // what the other links hold
        qint64 propres;  // what the reading link holds
        qint64 permis;
    };
    const Cas cas[] = {
        {0, 0, 896},   {700, 100, 96}, {800, 4, 92},  {800, 100, 0},
        {890, 2, 6},   // past the high mark, a light link up to its share of the reserve
        {1020, 2, 2},  {1020, 4, 0},   {1024, 0, 0}, {1100, 0, 0},  // replies asked for may pass the bound
    };
    for (const Cas& c : cas) {
        TBudgetMemoire budget(1024);
        budget.Actualiser(1, c.autres);
        budget.Actualiser(2, c.propres);
        EXPECT_EQ(budget.LecturePermise(2), c.permis) << c.autres << " " << c.propres;
        EXPECT_EQ(budget.Retenues(), c.permis == 0 ? 1 : 0);
        EXPECT_EQ(budget.Total(), c.autres + c.propres);
    }
}

TEST_F(BudgetMemoire, LinksHeldBackAreResumedOnceEachWhenTheTotalFallsUnderTheirMark) {
    Budget.Actualiser(1, 974);
    Budget.Actualiser(3, 50);
    EXPECT_EQ(Budget.LecturePermise(3), 0);  // holds the most: under the high mark only
    EXPECT_EQ(Budget.LecturePermise(2), 0);  // holds nothing: under the bound
    EXPECT_EQ(Budget.LecturePermise(2), 0);  // asked twice, resumed once
    EXPECT_EQ(Budget.Retenues(), 2);
    Budget.Actualiser(1, 1000);  // growing resumes nothing
    Budget.Actualiser(1, 960);
    EXPECT_EQ(Reprises, std::vector<qint32>{2});
    Budget.Actualiser(1, 800);
    EXPECT_EQ(Reprises, (std::vector<qint32>{2, 3}));
    Budget.Actualiser(1, 0);
    EXPECT_EQ(Reprises.size(), 2u);
    EXPECT_EQ(Budget.Retenues(), 0);
    EXPECT_EQ(Budget.Total(), 50);
    EXPECT_EQ(Budget.TotalMax(), 1050);
}

TEST_F(BudgetMemoire, FramesReceivedWholeWaitWhileTheTotalIsPastTheMarkOfTheirLink) {
    Budget.Actualiser(1, 896);  // one link that filled up to the high mark alone
    EXPECT_TRUE(Budget.TraitementPermis(1));
    Budget.Actualiser(2, 4);
    EXPECT_FALSE(Budget.TraitementPermis(1));
    EXPECT_TRUE(Budget.TraitementPermis(2));  // a link holding little: up to the bound
    Budget.Actualiser(3, 200);
    EXPECT_FALSE(Budget.TraitementPermis(2));
    Budget.Actualiser(3, 100);  // 1,000: under the bound
    EXPECT_EQ(Reprises, std::vector<qint32>{2});
    Budget.Actualiser(3, 0);
    Budget.Actualiser(2, 0);  // back to the high mark
    EXPECT_EQ(Reprises, (std::vector<qint32>{2, 1}));
}

TEST_F(BudgetMemoire, ALinkThatGoesLeavesTheTotalAndIsNeverResumed) {
    Budget.Actualiser(5, 1024);
    EXPECT_EQ(Budget.LecturePermise(6), 0);
    Budget.Retirer(6);
    Budget.Retirer(5);
    EXPECT_TRUE(Reprises.empty());
    EXPECT_EQ(Budget.Total(), 0);
    EXPECT_EQ(Budget.Detenus(5), 0);
    EXPECT_EQ(Budget.LecturePermise(6), Budget.MarqueHaute());
}

TEST_F(BudgetMemoire, GreedyReadersNeverPassTheBoundAndANewcomerStillReads) {
    // Twenty links read all they are granted, 100 bytes at a time, and
    // never give anything back.
    for (int tour = 0; tour < 50; ++tour) {
        for (qint32 cle = 1; cle <= 20; ++cle) {
            const qint64 permis = Budget.LecturePermise(cle);
            Budget.Actualiser(cle, Budget.Detenus(cle) + qMin<qint64>(permis, 100));
            ASSERT_LE(Budget.Total(), Budget.Borne());
        }
    }
    EXPECT_GT(Budget.Total(), Budget.MarqueHaute());
    EXPECT_EQ(Budget.LecturePermise(99), 8);
    EXPECT_TRUE(Reprises.empty());
}

}  // namespace
