/*
 * Gives tests timers driven by a manual clock. Each started timer is filed in FEcheances under its
 * deadline and a start number, so the map's first entry is always the next to fire. Avancer takes
 * entries in that order, moves the clock to each deadline, stops or re-files the timer and runs
 * its action.
 */
#include "Objets/Outils/MinuteursManuels.h"

#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"

class TMinuteursManuels::TMinuteur : public IMinuteur {
public:
    TMinuteur(TMinuteursManuels& fabrique, std::function<void()> action, bool unique)
        : FFabrique(&fabrique), FAction(std::move(action)), FUnique(unique) {}
    ~TMinuteur() override { Arreter(); }

    void Demarrer(qint64 millisecondes) override {
        FIntervalle = qMax<qint64>(0, millisecondes);
        Redemarrer();
    }
    void Redemarrer() override {
        if (!FFabrique) return;
        Arreter();
        // The fresh sequence number makes every key unique, so timers with equal deadlines fire in
        // the order they were started.
        FCle = {FFabrique->FHorloge.Monotone() + FIntervalle, ++FFabrique->FSequence};
        FFabrique->FEcheances.emplace(FCle, this);
        FActif = true;
    }
    void Arreter() override {
        if (FActif && FFabrique) FFabrique->FEcheances.erase(FCle);
        FActif = false;
    }
    bool EstActif() const override { return FActif; }

    TMinuteursManuels* FFabrique;
    std::function<void()> FAction;
    bool FUnique;
    bool FActif = false;
    qint64 FIntervalle = 0;
    TCle FCle{};
};

TMinuteursManuels::~TMinuteursManuels() {
    // A detached timer that is still alive can later be stopped and destroyed without touching
    // this map.
    for (auto& [cle, minuteur] : FEcheances) {
        minuteur->FActif = false;
        minuteur->FFabrique = nullptr;
    }
}

std::unique_ptr<IMinuteur> TMinuteursManuels::CreerMinuteur(std::function<void()> action, bool unique) {
    return std::make_unique<TMinuteur>(*this, std::move(action), unique);
}

void TMinuteursManuels::Avancer(qint64 millisecondes) {
    const qint64 cible = FHorloge.Monotone() + qMax<qint64>(0, millisecondes);
    // Example: clock at 100, Avancer(50) targets 150. A periodic timer due at 120 with interval 20
    // fires at 120 and at 140. Its next deadline, 160, ends the loop, and the clock stops at 150.
    while (!FEcheances.empty() && FEcheances.begin()->first.first <= cible) {
        TMinuteur* minuteur = FEcheances.begin()->second;
        FHorloge.Avancer(minuteur->FCle.first - FHorloge.Monotone());
        if (minuteur->FUnique) {
            // The timer is stopped before its action runs, so the action may start it again.
            minuteur->Arreter();
        } else {
            // A periodic timer of interval 0 would fire for ever: it waits 1 ms.
            FEcheances.erase(FEcheances.begin());
            minuteur->FCle = {minuteur->FCle.first + qMax<qint64>(1, minuteur->FIntervalle), ++FSequence};
            FEcheances.emplace(minuteur->FCle, minuteur);
        }
        // The action may destroy its timer: a copy runs.
        const std::function<void()> action = minuteur->FAction;
        ExecuterDepuisBoucle("minuteur", action);
    }
    FHorloge.Avancer(cible - FHorloge.Monotone());
}

bool TMinuteursManuels::AttendreQue(const std::function<bool()>& condition, qint64 delaiMs) {
    const qint64 fin = FHorloge.Monotone() + qMax<qint64>(0, delaiMs);
    Executer();
    while (!condition()) {
        const qint64 maintenant = FHorloge.Monotone();
        // When nothing falls due within the delay, the clock goes to its end and the condition
        // gets one last check.
        if (FEcheances.empty() || FEcheances.begin()->first.first > fin) {
            Avancer(fin - maintenant);
            break;
        }
        Avancer(FEcheances.begin()->first.first - maintenant);
    }
    return condition();
}
