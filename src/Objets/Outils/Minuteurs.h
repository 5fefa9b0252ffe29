#pragma once
// Timers behind an interface, so that what runs after a delay (keep-alive,
// inactivity, call-backs, processing posted from a socket's event) runs on
// the event loop in the program and when a test moves its clock.
//
// A timer calls its action on the main thread, from the event loop, never
// inside Demarrer; the action may stop, restart or destroy its own timer.
// Interval 0 runs the action at the next pass of the loop: this is how work
// is posted.

#include "Objets/Outils/Horloge.h"

#include <functional>
#include <memory>

class IMinuteur {
public:
    virtual ~IMinuteur() = default;
    // (Re)starts: the action runs `millisecondes` from now, then every
    // `millisecondes` unless the timer is single-shot.
    virtual void Demarrer(qint64 millisecondes) = 0;
    // Restarts with the interval last given.
    virtual void Redemarrer() = 0;
    virtual void Arreter() = 0;
    virtual bool EstActif() const = 0;
};

class IFabriqueMinuteurs {
public:
    virtual ~IFabriqueMinuteurs() = default;
    // A stopped timer that runs `action`; `unique`: single-shot.
    virtual std::unique_ptr<IMinuteur> CreerMinuteur(std::function<void()> action, bool unique = false) = 0;
    // The clock the timers run on.
    virtual const IHorloge& Horloge() const = 0;
    // A nested wait: runs the event loop until the condition holds or
    // `delaiMs` has passed; answers the condition.
    virtual bool AttendreQue(const std::function<bool()>& condition, qint64 delaiMs) = 0;
};

// QTimer on the event loop, the machine's clock.
IFabriqueMinuteurs& FabriqueMinuteursSysteme();
