#pragma once
// The colour sets in which skinned windows are drawn, and the table of the
// 21 predefined ones. Every picture of the module and of the skin is drawn in
// the set "Olive" and recoloured at run time into the chosen set.

#include "Ihm/Dessin/Color.h"

#include <QString>

#include <array>

struct TJeuxCouleurs {
    TColor CouleurLight = 0;   // lightest shade (backgrounds)
    TColor CouleurLegere = 0;
    TColor CouleurClaire = 0;
    TColor CouleurMoyen1 = 0;
    TColor CouleurMoyen2 = 0;
    TColor CouleurFoncee = 0;
    TColor CouleurSombre = 0;  // darkest shade
    QString Nom;

    // Seven zero colours stand for "no set".
    bool EstVide() const;
    bool operator==(const TJeuxCouleurs&) const = default;
};

inline constexpr int kNombreJeuxCouleurs = 21;
// The fallback set (pure greys) and the set the artwork is drawn in.
inline constexpr int kJeuSouris = 0;
inline constexpr int kJeuOlive = 3;

// The predefined sets in their fixed order, names in the current language
// (read once, at the first call).
const std::array<TJeuxCouleurs, kNombreJeuxCouleurs>& JeuxCouleursPredefinis();
