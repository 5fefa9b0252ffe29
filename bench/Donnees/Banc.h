#pragma once
// What the table benchmarks share: the users of the largest table, and, for
// each size measured, the first ones in ascending login order and the same in
// a shuffled order. Tables are made by each case, outside the timing.

#include "CoteProjet.h"
#include "CoteReference.h"

#include <iterator>
#include <map>
#include <vector>

// The table sizes of the cases that scale; the rollback cases use the first two.
constexpr qint32 kTailles[] = {10'000, 100'000, 1'000'000};
constexpr quint32 kChangements = 10000;

using TListeUtilisateurs = std::vector<TypeUtilisateurBanc>;

struct TJeu {
    TListeUtilisateurs Croissants;
    TListeUtilisateurs Melanges;  // also the keys searched
};

struct TBanc {
    TBanc() {
        const TListeUtilisateurs tous = ::Utilisateurs(kTailles[std::size(kTailles) - 1]);
        for (qint32 taille : kTailles) {
            TJeu& jeu = Jeux[taille];
            jeu.Croissants.assign(tous.begin(), tous.begin() + taille);
            jeu.Melanges = ::Melanges(jeu.Croissants);
        }
    }

    std::map<qint32, TJeu> Jeux;  // by size
};
