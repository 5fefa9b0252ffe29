#include "Objets/Outils/RoueMinuteurs.h"

#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"

#include <algorithm>

class TRoueMinuteurs::TMinuteur : public IMinuteur {
public:
    enum class TEtat : quint8 { Arrete, Classe, Echu };

    TMinuteur(TRoueMinuteurs& roue, std::function<void()> action, bool unique)
        : FRoue(&roue), FAction(std::move(action)), FUnique(unique) {
        roue.FTous.insert(this);
    }
    ~TMinuteur() override {
        if (!FRoue) return;
        Arreter();
        FRoue->FTous.erase(this);
    }

    void Demarrer(qint64 millisecondes) override {
        FIntervalle = qMax<qint64>(0, millisecondes);
        Redemarrer();
    }
    void Redemarrer() override {
        if (!FRoue) return;
        if (FEtat != TEtat::Classe) {
            if (FEtat == TEtat::Arrete) ++FRoue->FActifs;
            FEtat = TEtat::Classe;
            FCase = -1;
        }
        FEcheance = FRoue->FMinuteurs.Horloge().Monotone() + FIntervalle;
        FSequence = ++FRoue->FSequence;
        // Filed already in a slot no later than the new deadline: it is
        // filed again when that slot is reached.
        if (FCase < 0 || Case(FEcheance) < FCase) FRoue->Classer(*this);
        if (FRoue->FReveilA < 0 || FEcheance < FRoue->FReveilA) FRoue->Armer();
    }
    void Arreter() override {
        if (!FRoue || FEtat == TEtat::Arrete) return;
        if (FEtat == TEtat::Classe) FRoue->Retirer(*this);
        FEtat = TEtat::Arrete;
        --FRoue->FActifs;
    }
    bool EstActif() const override { return FEtat != TEtat::Arrete; }

    TRoueMinuteurs* FRoue;
    std::function<void()> FAction;
    const bool FUnique;
    TEtat FEtat = TEtat::Arrete;
    qint64 FIntervalle = 0;
    qint64 FEcheance = 0;
    quint64 FSequence = 0;
    // The slot it is filed in (its deadline's, or an earlier one's), and its
    // neighbours in that slot's list.
    qint64 FCase = -1;
    TMinuteur* FPrecedent = nullptr;
    TMinuteur* FSuivant = nullptr;
};

TRoueMinuteurs::TRoueMinuteurs(IFabriqueMinuteurs& minuteurs)
    : FMinuteurs(minuteurs), FCases(size_t(kCases), nullptr), FCaseCourante(Case(minuteurs.Horloge().Monotone())) {
    FReveil = minuteurs.CreerMinuteur([this] { Echoir(); }, true);
}

TRoueMinuteurs::~TRoueMinuteurs() {
    FVie.reset();
    for (TMinuteur* minuteur : FTous) {
        minuteur->FRoue = nullptr;
        minuteur->FEtat = TMinuteur::TEtat::Arrete;
    }
}

std::unique_ptr<IMinuteur> TRoueMinuteurs::CreerMinuteur(std::function<void()> action, bool unique) {
    return std::make_unique<TMinuteur>(*this, std::move(action), unique);
}

void TRoueMinuteurs::Classer(TMinuteur& minuteur) {
    if (minuteur.FCase >= 0) Retirer(minuteur);
    // Never behind the slots already visited.
    const qint64 numero = qMax(Case(minuteur.FEcheance), FCaseCourante);
    minuteur.FCase = numero;
    TMinuteur*& tete = FCases[size_t(numero % kCases)];
    minuteur.FPrecedent = nullptr;
    minuteur.FSuivant = tete;
    if (tete) tete->FPrecedent = &minuteur;
    tete = &minuteur;
}

void TRoueMinuteurs::Retirer(TMinuteur& minuteur) {
    if (minuteur.FCase < 0) return;
    if (minuteur.FPrecedent)
        minuteur.FPrecedent->FSuivant = minuteur.FSuivant;
    else
        FCases[size_t(minuteur.FCase % kCases)] = minuteur.FSuivant;
    if (minuteur.FSuivant) minuteur.FSuivant->FPrecedent = minuteur.FPrecedent;
    minuteur.FPrecedent = minuteur.FSuivant = nullptr;
    minuteur.FCase = -1;
}

// The next wake: the first slot, from the current one on, that holds a timer
// of its own turn; in it the earliest deadline, or the slot's start for a
// timer to file again. Past a whole turn of the wheel, the next turn.
void TRoueMinuteurs::Armer() {
    const qint64 maintenant = FMinuteurs.Horloge().Monotone();
    qint64 reveil = -1;
    if (FActifs > 0) {
        for (qint64 numero = FCaseCourante; numero < FCaseCourante + kCases && reveil < 0; ++numero) {
            for (TMinuteur* m = FCases[size_t(numero % kCases)]; m; m = m->FSuivant) {
                if (m->FCase > numero) continue;  // a later turn's
                const qint64 instant = Case(m->FEcheance) <= numero ? m->FEcheance : numero * kPas;
                if (reveil < 0 || instant < reveil) reveil = instant;
            }
        }
        if (reveil < 0) reveil = (FCaseCourante + kCases) * kPas;
    }
    FReveilA = reveil;
    if (reveil < 0)
        FReveil->Arreter();
    else
        FReveil->Demarrer(qMax<qint64>(0, reveil - maintenant));
}

void TRoueMinuteurs::Echoir() {
    const std::weak_ptr<char> vie = FVie;
    FReveilA = -1;
    const qint64 maintenant = FMinuteurs.Horloge().Monotone();
    const qint64 derniere = Case(maintenant);
    // The slots passed, the current one included (at most a whole turn: a
    // slot visited as its latest number holds what earlier turns left): what
    // is due comes out, what moved on is filed again.
    std::vector<TMinuteur*> echus;
    std::vector<TMinuteur*> aClasser;
    for (qint64 numero = qMax(FCaseCourante, derniere - kCases + 1); numero <= derniere; ++numero) {
        for (TMinuteur* m = FCases[size_t(numero % kCases)]; m;) {
            TMinuteur* suivant = m->FSuivant;
            if (m->FCase <= numero) {
                if (m->FEcheance <= maintenant) {
                    Retirer(*m);
                    m->FEtat = TMinuteur::TEtat::Echu;
                    echus.push_back(m);
                } else if (Case(m->FEcheance) > numero) {
                    Retirer(*m);
                    aClasser.push_back(m);
                }
            }
            m = suivant;
        }
    }
    FCaseCourante = derniere;
    for (TMinuteur* m : aClasser) Classer(*m);
    std::sort(echus.begin(), echus.end(), [](const TMinuteur* a, const TMinuteur* b) {
        return a->FEcheance != b->FEcheance ? a->FEcheance < b->FEcheance : a->FSequence < b->FSequence;
    });
    // The timers run in turn; one stopped, restarted or destroyed by an
    // action before its turn no longer runs.
    for (size_t i = 0; i < echus.size(); ++i) {
        TMinuteur* m = echus[i];
        if (!FTous.count(m) || m->FEtat != TMinuteur::TEtat::Echu) continue;
        if (m->FUnique) {
            m->FEtat = TMinuteur::TEtat::Arrete;
            --FActifs;
        } else {
            // A periodic timer of interval 0 would run for ever: it waits 1 ms.
            m->FEtat = TMinuteur::TEtat::Classe;
            m->FEcheance += qMax<qint64>(1, m->FIntervalle);
            m->FSequence = ++FSequence;
            Classer(*m);
        }
        const std::function<void()> action = m->FAction;
        ExecuterDepuisBoucle("minuteur", action);
        if (vie.expired()) return;
    }
    Armer();
}
