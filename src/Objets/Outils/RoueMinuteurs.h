#pragma once
// Many timers of long delays over one timer of a factory: a timing wheel of
// slots of kPas milliseconds, each holding the timers that fall due in it.
// Starting or restarting a timer that is already filed only notes its new
// deadline; a timer whose deadline moved on is filed again when its slot is
// reached, once per delay at most. So a delay restarted at every read of a
// connection costs a clock read, whatever the number of connections,
// where a system timer each cost a sorted insertion among all of them.
//
// Deadlines are kept exactly: the underlying timer is set to the next
// deadline, or to the slot of a timer to file again, whichever comes first.
// Timers falling due together run in the order of their deadlines, then of
// their starts. An action may stop, restart or destroy any timer of the
// wheel, its own included. Main thread only.

#include "Objets/Outils/Minuteurs.h"

#include <memory>
#include <unordered_set>
#include <vector>

class TRoueMinuteurs {
public:
    static constexpr qint64 kPas = 1000;
    static constexpr qint64 kCases = 256;

    explicit TRoueMinuteurs(IFabriqueMinuteurs& minuteurs);
    ~TRoueMinuteurs();
    TRoueMinuteurs(const TRoueMinuteurs&) = delete;
    TRoueMinuteurs& operator=(const TRoueMinuteurs&) = delete;

    // A stopped timer that runs `action`; `unique`: single-shot. It may
    // outlive the wheel, stopped for good then.
    std::unique_ptr<IMinuteur> CreerMinuteur(std::function<void()> action, bool unique = false);
    // Timers started and not yet fired.
    qsizetype NombreActifs() const { return FActifs; }

private:
    class TMinuteur;
    friend class TMinuteur;

    static qint64 Case(qint64 instant) { return instant >= 0 ? instant / kPas : (instant - kPas + 1) / kPas; }
    void Classer(TMinuteur& minuteur);
    void Retirer(TMinuteur& minuteur);
    void Armer();
    void Echoir();

    IFabriqueMinuteurs& FMinuteurs;
    std::unique_ptr<IMinuteur> FReveil;
    qint64 FReveilA = -1;
    // The heads of the slots' lists.
    std::vector<TMinuteur*> FCases;
    // The first slot not yet visited for good (the current one is visited
    // again: it may hold deadlines still to come).
    qint64 FCaseCourante;
    std::unordered_set<TMinuteur*> FTous;
    qsizetype FActifs = 0;
    quint64 FSequence = 0;
    // Cleared when the wheel goes: an action that destroyed it ends the pass.
    std::shared_ptr<char> FVie = std::make_shared<char>();
};
