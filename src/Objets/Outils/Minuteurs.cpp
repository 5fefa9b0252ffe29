/*
 * Implements the timer interface with QTimer and gives one process-wide factory over the machine's
 * clock. Each action runs through ExecuterDepuisBoucle, labelled "minuteur", when its timer fires
 * on the event loop. AttendreQue runs a nested loop of processEvents until its condition holds or
 * its deadline passes. A precise single-shot timer wakes that loop at the deadline.
 */
#include "Objets/Outils/Minuteurs.h"

#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <limits>

namespace {

class TMinuteurQt : public IMinuteur {
public:
    TMinuteurQt(std::function<void()> action, bool unique) {
        FTimer.setSingleShot(unique);
        // A coarse timer lets Qt fire somewhat off the exact interval, which is acceptable for
        // delays of this kind.
        FTimer.setTimerType(Qt::CoarseTimer);
        QObject::connect(&FTimer, &QTimer::timeout,
                         [action = std::move(action)] { ExecuterDepuisBoucle("minuteur", action); });
    }
    void Demarrer(qint64 millisecondes) override {
        // QTimer takes an int: a negative delay becomes 0, which means the next pass of the loop,
        // and anything beyond INT_MAX is capped.
        FTimer.start(int(qBound<qint64>(0, millisecondes, qint64(std::numeric_limits<int>::max()))));
    }
    // start() with no argument reuses the interval last given to Demarrer.
    void Redemarrer() override { FTimer.start(); }
    void Arreter() override { FTimer.stop(); }
    bool EstActif() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};

class TFabriqueMinuteursQt : public IFabriqueMinuteurs {
public:
    std::unique_ptr<IMinuteur> CreerMinuteur(std::function<void()> action, bool unique) override {
        return std::make_unique<TMinuteurQt>(std::move(action), unique);
    }
    const IHorloge& Horloge() const override { return HorlogeSysteme(); }
    bool AttendreQue(const std::function<bool()>& condition, qint64 delaiMs) override {
        const QDeadlineTimer fin(qMax<qint64>(0, delaiMs), Qt::PreciseTimer);
        // Wakes the loop when the delay ends, whatever else happens; started
        // again should it fire a little early.
        QTimer reveil;
        reveil.setSingleShot(true);
        reveil.setTimerType(Qt::PreciseTimer);
        // The condition is checked before each wait, so a condition already true returns without
        // running the loop.
        while (!condition() && !fin.hasExpired()) {
            if (!reveil.isActive())
                reveil.start(int(qBound<qint64>(1, fin.remainingTime(), qint64(std::numeric_limits<int>::max()))));
            // WaitForMoreEvents blocks until some event arrives, and reveil ensures one arrives by
            // the deadline.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        }
        // The condition is checked once more, so a condition that became true at the deadline
        // still answers true.
        return condition();
    }
};

}  // namespace

IFabriqueMinuteurs& FabriqueMinuteursSysteme() {
    static TFabriqueMinuteursQt fabrique;
    return fabrique;
}
