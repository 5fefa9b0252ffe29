/*
 * Lays out one grid axis. Cell sizes are held sparsely: an empty FTailles means every cell has the
 * default size. Disposer works out, for a given extent, where the fixed leading cells end, which
 * trailing fixed cells fit, the visible and fully visible scrolled cells, and the last cell that
 * can be shown first. Debut and SousPosition then use that layout to map cells to positions and
 * positions back to cells.
 */
#include "Ihm/Grille/AxeGrille.h"

#include <algorithm>

qint64 TAxeGrille::Somme(qint32 a, qint32 b) const {
    if (b <= a) return 0;
    // Fast path when no cell has its own size: for example 5 cells of 20 with FTrait 1 sum to 105,
    // computed in 64 bits.
    if (FTailles.empty()) return qint64(b - a) * (qint64(FTailleDefaut) + FTrait);
    qint64 somme = 0;
    for (qint32 i = a; i < b; ++i) somme += Pas(i);
    return somme;
}

void TAxeGrille::SetNombre(qint32 nombre) {
    FNombre = nombre;
    // Only an existing list is resized, new cells taking the default size; a negative count
    // empties it.
    if (!FTailles.empty()) FTailles.resize(size_t(std::max(nombre, 0)), FTailleDefaut);
}

void TAxeGrille::SetTailleDefaut(qint32 taille) {
    FTailleDefaut = std::max(taille, FTailleMin);
    // Dropping the list resets every cell to the new default.
    FTailles.clear();
}

void TAxeGrille::SetTailleMin(qint32 taille) {
    FTailleMin = taille;
    FTailleDefaut = std::max(FTailleDefaut, taille);
    // Raising the minimum lifts the default and every stored size to it.
    for (qint32& t : FTailles) t = std::max(t, taille);
}

void TAxeGrille::SetTaille(qint32 i, qint32 taille) {
    taille = std::max(taille, FTailleMin);
    if (FTailles.empty()) {
        // On a uniform axis, a cell set to the default size needs no list.
        if (taille == FTailleDefaut) return;
        // The list is built only at the first non-default size; i must lie in 0..FNombre-1.
        FTailles.assign(size_t(FNombre), FTailleDefaut);
    }
    FTailles[size_t(i)] = taille;
}

void TAxeGrille::Modifier(qint32 position, qint32 nombre) {
    // A positive nombre inserts default-sized cells at position, a negative one removes -nombre
    // cells from it; for example (3, -2) erases cells 3 and 4.
    if (!FTailles.empty()) {
        if (nombre > 0)
            FTailles.insert(FTailles.begin() + position, size_t(nombre), FTailleDefaut);
        else
            FTailles.erase(FTailles.begin() + position, FTailles.begin() + position - nombre);
    }
    FNombre += nombre;
}

void TAxeGrille::Deplacer(qint32 de, qint32 vers) {
    if (FTailles.empty() || de == vers || de < 0 || vers < 0 || de >= FNombre || vers >= FNombre) return;
    const auto debut = FTailles.begin();
    if (de < vers)
        std::rotate(debut + de, debut + de + 1, debut + vers + 1);
    else
        std::rotate(debut + vers, debut + de, debut + de + 1);
}

TDispositionAxe TAxeGrille::Disposer(qint64 etendue) const {
    TDispositionAxe d;
    d.Frontiere = Somme(0, FFixesAvant);
    // The fixed cells after are taken off the end one by one while each fits.
    qint64 libre = etendue;
    // Trailing fixed cells are tried from the first of them; the loop stops at the first that does
    // not fit, so the ones after it stay hidden even if they are smaller.
    d.PremierApres = FNombre - FFixesApres;
    for (qint32 i = d.PremierApres; i < FNombre && Pas(i) <= libre; ++i) {
        libre -= Pas(i);
        ++d.NombreApres;
    }
    d.FinDefilable = libre;
    d.DebutDefilees = d.Frontiere - FDecalage;
    // Starting at FPremier - 1 means no visible cell when none starts before the scrollable end.
    d.DernierVisible = FPremier - 1;
    d.DernierComplet = FPremier - 1;
    qint64 debut = d.DebutDefilees;
    for (qint32 i = FPremier; i <= DernierDefilable() && debut < d.FinDefilable; ++i) {
        d.DernierVisible = i;
        if (debut + Taille(i) <= d.FinDefilable) d.DernierComplet = i;
        debut += Pas(i);
    }
    // The last first-shown cell: as many cells from the end as fit.
    const qint64 place = d.FinDefilable - d.Frontiere;
    qint64 somme = 0;
    d.DernierPremier = std::max(DernierDefilable(), PremierDefilable());
    // Walks back from the last scrollable cell while the summed steps fit in the room. The last
    // cell is always accepted, so with room 50 and two steps of 30 only the last cell can be
    // first.
    for (qint32 i = DernierDefilable(); i >= PremierDefilable(); --i) {
        somme += Pas(i);
        if (somme > place && i != DernierDefilable()) break;
        d.DernierPremier = i;
        if (somme > place) break;
    }
    return d;
}

qint64 TAxeGrille::Debut(const TDispositionAxe& d, qint32 i) const {
    if (i < 0 || i >= FNombre) return kNonAffichee;
    if (i < FFixesAvant) {
        const qint64 debut = Somme(0, i);
        // Fixed leading cells that start at or past the scrollable end are hidden.
        return debut < d.FinDefilable ? debut : kNonAffichee;
    }
    if (i >= d.PremierApres)
        return i < d.PremierApres + d.NombreApres ? d.FinDefilable + Somme(d.PremierApres, i) : kNonAffichee;
    if (i < FPremier || i > d.DernierVisible) return kNonAffichee;
    return d.DebutDefilees + Somme(FPremier, i);
}

qint32 TAxeGrille::SousPosition(const TDispositionAxe& d, qint64 position) const {
    // Returns -1 for any position outside the laid-out cells.
    if (position < 0) return -1;
    qint32 debut, fin;
    qint64 x;
    if (position < d.Frontiere) {
        debut = 0, fin = FFixesAvant, x = 0;
    } else if (position >= d.FinDefilable) {
        debut = d.PremierApres, fin = d.PremierApres + d.NombreApres, x = d.FinDefilable;
    } else {
        // Positions between the frontier and the scrollable end are searched among the visible
        // scrolled cells, counting from DebutDefilees.
        debut = FPremier, fin = d.DernierVisible + 1, x = d.DebutDefilees;
    }
    for (qint32 i = debut; i < fin; ++i) {
        x += Pas(i);
        if (position < x) return i;
    }
    return -1;
}
