/*
 * Drives TMinuteursManuels with a hand-moved clock. Avancer moves THorlogeManuelle forward and
 * fires each timer whose deadline it passes, in deadline order and with the clock set to that
 * deadline. Executer runs zero-delay work without moving time. Timers created as unique fire once,
 * and the others repeat their delay.
 */
#include "Objets/Outils/MinuteursManuels.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct Minuteurs : ::testing::Test {
    THorlogeManuelle Horloge;
    TMinuteursManuels Fabrique{Horloge};
    QStringList Journal;

    // Each firing logs name@clock, so the journal shows both the order and the exact instant.
    std::unique_ptr<IMinuteur> Creer(const QString& nom, bool unique = false) {
        return Fabrique.CreerMinuteur([this, nom] { Journal << QStringLiteral("%1@%2").arg(nom).arg(Horloge.Monotone()); },
                                      unique);
    }
};

TEST_F(Minuteurs, FireInDeadlineOrderWithTheClockAtEachDeadline) {
    const qint64 t0 = Horloge.Monotone();
    auto a = Creer(QStringLiteral("a"));
    auto b = Creer(QStringLiteral("b"), true);
    a->Demarrer(100);
    b->Demarrer(150);
    Fabrique.Avancer(250);
    EXPECT_EQ(Journal, (QStringList{QStringLiteral("a@%1").arg(t0 + 100), QStringLiteral("b@%1").arg(t0 + 150),
                                    QStringLiteral("a@%1").arg(t0 + 200)}));
    EXPECT_EQ(Horloge.Monotone(), t0 + 250);
    EXPECT_TRUE(a->EstActif());
    EXPECT_FALSE(b->EstActif());
}

// Redemarrer at 50 moves the 60 ms deadline to 110, so nothing fires by 100. Stopping a timer and
// destroying a started one both cancel it.
TEST_F(Minuteurs, RestartPostponesStopAndDestructionCancel) {
    auto a = Creer(QStringLiteral("a"));
    a->Demarrer(60);
    Fabrique.Avancer(50);
    a->Redemarrer();
    Fabrique.Avancer(50);
    EXPECT_TRUE(Journal.isEmpty());
    a->Arreter();
    Fabrique.Avancer(1000);
    EXPECT_TRUE(Journal.isEmpty());
    a->Demarrer(10);
    a.reset();
    Fabrique.Avancer(1000);
    EXPECT_TRUE(Journal.isEmpty());
    EXPECT_EQ(Fabrique.NombreActifs(), 0);
}

TEST_F(Minuteurs, PostedWorkRunsOnExecuteAndMayPostMoreOrDestroyItsTimer) {
    std::unique_ptr<IMinuteur> poste;
    int passes = 0;
    poste = Fabrique.CreerMinuteur(
        [&] {
            // Re-arming from inside its own action is picked up by the same Executer call, which
            // keeps running until no work remains. The third pass destroys the timer from within
            // its own action.
            if (++passes < 3) poste->Demarrer(0);
            else poste.reset();
        },
        true);
    poste->Demarrer(0);
    EXPECT_EQ(passes, 0);
    Fabrique.Executer();
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(poste, nullptr);
}

}  // namespace
