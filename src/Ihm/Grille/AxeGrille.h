#pragma once
// One axis of the grid (the columns or the rows): the count, the fixed
// cells before and after the scrolled ones, the sizes and the first
// scrolled cell shown. Sizes are kept individually only once one was set.
// Every sum of sizes is 64-bit: a hundred million rows of 25 pixels pass
// 32 bits long before the largest count.

#include <QtGlobal>

#include <limits>
#include <vector>

// The start of a cell that is not shown (a shown cell may start left of 0).
inline constexpr qint64 kNonAffichee = std::numeric_limits<qint64>::min();

// Where an axis's cells lie for a given length of the client area.
struct TDispositionAxe {
    qint64 Frontiere = 0;      // end of the fixed cells before
    qint64 FinDefilable = 0;   // end of the scrolled area, start of the strip after
    qint64 DebutDefilees = 0;  // where the first scrolled cell shown starts (moved by a pixel offset)
    qint32 PremierApres = 0;   // first fixed cell after that is shown
    qint32 NombreApres = 0;    // fixed cells after that are shown
    qint32 DernierVisible = 0; // last scrolled cell shown, maybe cut; Premier - 1 when none
    qint32 DernierComplet = 0; // last scrolled cell fully shown; Premier - 1 when none
    qint32 DernierPremier = 0; // the last first-shown cell: it shows the last scrolled one
};

class TAxeGrille {
public:
    TAxeGrille(qint32 nombre, qint32 fixesAvant, qint32 tailleDefaut)
        : FNombre(nombre), FFixesAvant(fixesAvant), FTailleDefaut(tailleDefaut), FPremier(fixesAvant) {}

    qint32 Nombre() const { return FNombre; }
    qint32 FixesAvant() const { return FFixesAvant; }
    qint32 FixesApres() const { return FFixesApres; }
    qint32 PremierDefilable() const { return FFixesAvant; }
    qint32 DernierDefilable() const { return FNombre - FFixesApres - 1; }
    qint32 Premier() const { return FPremier; }
    qint32 TailleDefaut() const { return FTailleDefaut; }
    qint32 TailleMin() const { return FTailleMin; }
    qint32 Trait() const { return FTrait; }
    bool TaillesIndividuelles() const { return !FTailles.empty(); }

    qint32 Taille(qint32 i) const {
        return FTailles.empty() || i < 0 || i >= qint32(FTailles.size()) ? FTailleDefaut : FTailles[size_t(i)];
    }
    qint64 Pas(qint32 i) const { return qint64(Taille(i)) + FTrait; }
    // The steps (size and line) of the cells a to b - 1.
    qint64 Somme(qint32 a, qint32 b) const;

    // The count; the sizes of the cells kept are kept. Unchecked: the
    // geometry checks first.
    void SetNombre(qint32 nombre);
    void SetFixesAvant(qint32 nombre) { FFixesAvant = nombre; }
    void SetFixesApres(qint32 nombre) { FFixesApres = nombre; }
    void SetPremier(qint32 premier) { FPremier = premier; }
    void SetTrait(qint32 trait) { FTrait = trait; }
    // The scrolled cells moved back by these pixels (a single column wider
    // than the client area scrolls by pixels).
    qint64 Decalage() const { return FDecalage; }
    void SetDecalage(qint64 pixels) { FDecalage = pixels; }
    // Drops the individual sizes; never below the smallest size.
    void SetTailleDefaut(qint32 taille);
    // Raises the default and every individual size below it.
    void SetTailleMin(qint32 taille);
    // Raised to the smallest size.
    void SetTaille(qint32 i, qint32 taille);
    // Inserts (nombre > 0) or removes cells at the position, the sizes
    // following their cells. Unchecked.
    void Modifier(qint32 position, qint32 nombre);
    // The size of cell `de` goes to `vers`, those in between shift by one.
    void Deplacer(qint32 de, qint32 vers);

    TDispositionAxe Disposer(qint64 etendue) const;
    // Where cell i starts, kNonAffichee when it is not shown.
    qint64 Debut(const TDispositionAxe& d, qint32 i) const;
    // The cell under the position, -1 when none.
    qint32 SousPosition(const TDispositionAxe& d, qint64 position) const;

private:
    qint32 FNombre;
    qint32 FFixesAvant;
    qint32 FFixesApres = 0;
    qint32 FTailleDefaut;
    qint32 FTailleMin = 0;
    qint32 FTrait = 1;
    qint32 FPremier;
    qint64 FDecalage = 0;
    std::vector<qint32> FTailles;  // empty until one size was set
};
