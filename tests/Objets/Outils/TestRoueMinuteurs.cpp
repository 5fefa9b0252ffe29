/*
 * Tests TRoueMinuteurs, a timer wheel that multiplexes its timers onto one timer of the manual
 * factory. It fires each timer at its exact deadline, whatever its slot or the number of wheel
 * turns in between. Timers due at one instant run in the order they were started. An action may
 * stop, restart or destroy other timers, itself or the wheel. Journal entries are times relative
 * to T0.
 */
#include "Objets/Outils/MinuteursManuels.h"
#include "Objets/Outils/RoueMinuteurs.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct RoueMinuteurs : ::testing::Test {
    THorlogeManuelle Horloge;
    TMinuteursManuels Fabrique{Horloge};
    // Held by pointer so an action can destroy the wheel while it is dispatching.
    std::unique_ptr<TRoueMinuteurs> Roue = std::make_unique<TRoueMinuteurs>(Fabrique);
    QStringList Journal;
    // Declared after Horloge so the clock exists when T0 is read.
    const qint64 T0 = Horloge.Monotone();

    std::unique_ptr<IMinuteur> Creer(const QString& nom, bool unique = true) {
        return Roue->CreerMinuteur([this, nom] { Noter(nom); }, unique);
    }
    void Noter(const QString& nom) { Journal << QStringLiteral("%1@%2").arg(nom).arg(Horloge.Monotone() - T0); }
    static QString Vu(const char* nom, qint64 instant) { return QStringLiteral("%1@%2").arg(QString::fromUtf8(nom)).arg(instant); }
};

TEST_F(RoueMinuteurs, TimersFireAtTheirExactDeadlinesInOrderWhateverTheirSlotsAndTurns) {
    // Within one slot, across slots, beyond a whole turn of the wheel, and
    // two at one instant (in the order they were started).
    const struct {
        const char* nom;
        qint64 delai;
    } cas[] = {{"b", 1500}, {"a", 700}, {"c", 120000}, {"d", 700}, {"e", 400000}, {"f", 0}};
    std::vector<std::unique_ptr<IMinuteur>> minuteurs;
    for (const auto& c : cas) {
        minuteurs.push_back(Creer(QString::fromUtf8(c.nom)));
        minuteurs.back()->Demarrer(c.delai);
    }
    // A single factory timer drives all six; once everything has fired, it is stopped too.
    EXPECT_EQ(Roue->NombreActifs(), 6);
    EXPECT_EQ(Fabrique.NombreActifs(), 1);  // one timer of the factory for them all
    // At 699 only the zero-delay timer has run. The extra 1 ms reaches 700, where a and d fire in
    // the order they were started.
    Fabrique.Avancer(699);
    EXPECT_EQ(Journal, QStringList{Vu("f", 0)});
    Fabrique.Avancer(1);
    Fabrique.Avancer(500000);
    EXPECT_EQ(Journal, (QStringList{Vu("f", 0), Vu("a", 700), Vu("d", 700), Vu("b", 1500), Vu("c", 120000),
                                    Vu("e", 400000)}));
    EXPECT_EQ(Roue->NombreActifs(), 0);
    EXPECT_EQ(Fabrique.NombreActifs(), 0);
}

TEST_F(RoueMinuteurs, ARestartedTimerFiresItsDelayAfterTheLastRestartAndAPeriodicOneKeepsItsPace) {
    // Both are repeating timers, since unique is false.
    auto inactivite = Creer(QStringLiteral("inactivité"), false);
    auto periodique = Creer(QStringLiteral("période"), false);
    inactivite->Demarrer(120000);
    periodique->Demarrer(50000);
    // Restarted at every read, for longer than a turn of the wheel.
    for (int lecture = 1; lecture <= 400; ++lecture) {
        Fabrique.Avancer(1000);
        inactivite->Redemarrer();
    }
    QStringList attendu;
    // The periodic timer keeps firing every 50000 ms from its start, undisturbed by the other
    // timer's restarts.
    for (qint64 t = 50000; t <= 400000; t += 50000) attendu << Vu("période", t);
    EXPECT_EQ(Journal, attendu);
    Journal.clear();
    // The last restart was at 400000, so inactivity is due at 520000. One millisecond before that,
    // only periodic firings have happened.
    Fabrique.Avancer(119999);
    EXPECT_EQ(Journal, (QStringList{Vu("période", 450000), Vu("période", 500000)}));
    Fabrique.Avancer(1);
    EXPECT_EQ(Journal.last(), Vu("inactivité", 520000));
    // Started again with a shorter delay: the earlier deadline holds.
    Journal.clear();
    periodique->Arreter();
    inactivite->Demarrer(300000);
    inactivite->Demarrer(2000);
    Fabrique.Avancer(2000);
    EXPECT_EQ(Journal, QStringList{Vu("inactivité", 522000)});
}

// soi was started first, so it runs before the other three that are due at the same 1000 ms. Its
// action stops one, destroys another, moves the third to 1500 and destroys soi itself, so none of
// the three fires at 1000.
TEST_F(RoueMinuteurs, AnActionMayStopRestartOrDestroyTimersDueWithItAndTheWheelItself) {
    std::unique_ptr<IMinuteur> arrete = Creer(QStringLiteral("arrêté"));
    std::unique_ptr<IMinuteur> detruit = Creer(QStringLiteral("détruit"));
    std::unique_ptr<IMinuteur> relance = Creer(QStringLiteral("relancé"));
    std::unique_ptr<IMinuteur> soi;
    soi = Roue->CreerMinuteur(
        [&] {
            Noter(QStringLiteral("soi"));
            arrete->Arreter();
            detruit.reset();
            relance->Demarrer(500);
            soi.reset();
        },
        true);
    soi->Demarrer(1000);
    for (auto* m : {arrete.get(), detruit.get(), relance.get()}) m->Demarrer(1000);  // due with it, started after
    Fabrique.Avancer(1000);
    EXPECT_EQ(Journal, QStringList{Vu("soi", 1000)});
    Fabrique.Avancer(500);
    EXPECT_EQ(Journal, (QStringList{Vu("soi", 1000), Vu("relancé", 1500)}));
    EXPECT_FALSE(arrete->EstActif());
    EXPECT_EQ(Roue->NombreActifs(), 0);

    // The wheel destroyed by an action: the timers due after it do not run,
    // and a timer that outlives it stays stopped.
    Journal.clear();
    auto dernier = Roue->CreerMinuteur(
        [&] {
            Noter(QStringLiteral("fin"));
            Roue.reset();
        },
        true);
    dernier->Demarrer(100);
    // Started after dernier with the same 1600 deadline, so it is still pending when the wheel is
    // destroyed. It never fires, stays inactive, and starting it again has no effect.
    relance->Demarrer(100);
    Fabrique.Avancer(1000);
    EXPECT_EQ(Journal, QStringList{Vu("fin", 1600)});
    EXPECT_FALSE(relance->EstActif());
    relance->Demarrer(10);
    Fabrique.Avancer(1000);
    EXPECT_EQ(Journal, QStringList{Vu("fin", 1600)});
}

}  // namespace
