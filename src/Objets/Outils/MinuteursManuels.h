#pragma once
// Timers that run when a test moves its manual clock: Avancer fires every
// timer that falls due on the way, in the order of their deadlines, the clock
// standing at each deadline while its action runs. Main thread only.

#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Outils/Minuteurs.h"

#include <map>
#include <utility>

class TMinuteursManuels : public IFabriqueMinuteurs {
public:
    explicit TMinuteursManuels(THorlogeManuelle& horloge) : FHorloge(horloge) {}
    ~TMinuteursManuels() override;
    TMinuteursManuels(const TMinuteursManuels&) = delete;
    TMinuteursManuels& operator=(const TMinuteursManuels&) = delete;

    std::unique_ptr<IMinuteur> CreerMinuteur(std::function<void()> action, bool unique = false) override;
    const IHorloge& Horloge() const override { return FHorloge; }
    // Moves the clock from deadline to deadline until the condition holds or
    // the delay has passed.
    bool AttendreQue(const std::function<bool()>& condition, qint64 delaiMs) override;

    // Moves the clock on, firing what falls due (interval-0 timers started
    // meanwhile included).
    void Avancer(qint64 millisecondes);
    // Runs what is due now: the work posted so far and what it posts.
    void Executer() { Avancer(0); }
    // Timers started and not yet fired.
    qsizetype NombreActifs() const { return qsizetype(FEcheances.size()); }

private:
    class TMinuteur;
    friend class TMinuteur;
    using TCle = std::pair<qint64, quint64>;  // deadline, then order of starting

    THorlogeManuelle& FHorloge;
    std::map<TCle, TMinuteur*> FEcheances;
    quint64 FSequence = 0;
};
