/*
 * Tracks the bytes each link holds (queues plus holds) and their total against a bound, and
 * decides when a link may read or process. Every change goes through Changer, which keeps the
 * total and its peak. On a fall, Changer resumes the held-back links whose mark the total is back
 * under. Holds register under their key, and Retirer or the budget's destructor clears their back
 * pointer so a later destruction touches nothing.
 */
#include "Communication/Tcp/BudgetMemoire.h"

#include <algorithm>
#include <vector>

void TBudgetMemoire::DefinirBorne(qint64 borne) { FBorne = qMax<qint64>(1, borne); }

qint64 TBudgetMemoire::Detenus(qint32 cle) const {
    const auto trouve = FDetenus.find(cle);
    return trouve != FDetenus.end() ? trouve->second : 0;
}

TBudgetMemoire::TTenue::TTenue(TBudgetMemoire& budget, qint32 cle) : FBudget(&budget), FCle(cle) {
    budget.FTenues[cle].Tenues.insert(this);
}

TBudgetMemoire::TTenue::~TTenue() {
    if (!FBudget) return;
    // Zeroed first, so the hold's bytes leave the link's count and the total before it is
    // unregistered.
    Definir(0);
    const auto tenues = FBudget->FTenues.find(FCle);
    tenues->second.Tenues.erase(this);
    if (tenues->second.Tenues.empty()) FBudget->FTenues.erase(tenues);
}

void TBudgetMemoire::TTenue::Definir(qint64 octets) {
    if (FBudget) FBudget->ChangerTenue(*this, qMax<qint64>(0, octets));
}

TBudgetMemoire::~TBudgetMemoire() {
    for (auto& [cle, tenues] : FTenues)
        for (TTenue* tenue : tenues.Tenues) tenue->FBudget = nullptr;
}

void TBudgetMemoire::ChangerTenue(TTenue& tenue, qint64 octets) {
    const qint64 ecart = octets - tenue.FOctets;
    if (ecart == 0) return;
    tenue.FOctets = octets;
    FTenues[tenue.FCle].Octets += ecart;
    // Adds the difference rather than recounting: a hold going from 0 to 100 adds 100 to both the
    // link's holds and its total.
    Changer(tenue.FCle, Detenus(tenue.FCle) + ecart);
}

qint64 TBudgetMemoire::Tenus(qint32 cle) const {
    const auto trouve = FTenues.find(cle);
    return trouve != FTenues.end() ? trouve->second.Octets : 0;
}

void TBudgetMemoire::Retirer(qint32 cle) {
    if (const auto tenues = FTenues.find(cle); tenues != FTenues.end()) {
        for (TTenue* tenue : tenues->second.Tenues) tenue->FBudget = nullptr;
        FTenues.erase(tenues);
    }
    Changer(cle, 0);
    FRetenuesLegeres.erase(cle);
    FRetenuesLourdes.erase(cle);
}

void TBudgetMemoire::Changer(qint32 cle, qint64 octets) {
    octets = qMax<qint64>(0, octets);
    const auto trouve = FDetenus.find(cle);
    const qint64 avant = trouve != FDetenus.end() ? trouve->second : 0;
    if (octets == avant) return;
    // Here avant is non-zero, so trouve was found.
    if (octets == 0) FDetenus.erase(trouve);
    else if (trouve != FDetenus.end()) trouve->second = octets;
    else FDetenus.emplace(cle, octets);
    FTotal += octets - avant;
    FTotalMax = qMax(FTotalMax, FTotal);
    // A rise never resumes anyone, since only a fall can bring the total back under a mark.
    if (octets > avant) return;
    if (FTotal <= FBorne) Reprendre(FRetenuesLegeres);
    if (FTotal <= MarqueHaute()) Reprendre(FRetenuesLourdes);
}

qint64 TBudgetMemoire::LecturePermise(qint32 cle) {
    const qint64 detenus = Detenus(cle);
    const bool lourde = detenus >= SeuilLourd();
    qint64 permis = qMax<qint64>(0, MarqueHaute() - FTotal);
    // The reserve, a little to each: no one read of a link takes it all.
    if (!lourde) permis = qMax(permis, qMin(FBorne - FTotal, SeuilLourd() - detenus));
    if (permis == 0) Retenir(cle, lourde);
    return permis;
}

bool TBudgetMemoire::TraitementPermis(qint32 cle) {
    const bool lourde = Detenus(cle) >= SeuilLourd();
    const bool permis = FTotal <= (lourde ? MarqueHaute() : FBorne);
    if (!permis) Retenir(cle, lourde);
    return permis;
}

void TBudgetMemoire::Reprendre(std::unordered_set<qint32>& retenues) {
    if (retenues.empty()) return;
    // Taken out first: a handler that reads at once may be held back again.
    std::vector<qint32> cles(retenues.begin(), retenues.end());
    retenues.clear();
    // Sorted, so resumptions follow key order, not hash order.
    std::sort(cles.begin(), cles.end());
    if (SurReprise)
        for (const qint32 cle : cles) SurReprise(cle);
}
