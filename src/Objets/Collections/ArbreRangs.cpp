/*
 * Keeps a sequence of quint32 values in a B+ tree addressed by position (rank) rather than by key.
 * Leaves hold the values and are chained both ways; each internal node keeps, for every child, its
 * value count (Comptes) and its first value (Premiers), and a descent subtracts counts to find the
 * leaf of a rank. FCache and FDebutCache remember the last leaf reached and the rank of its first
 * value, so a walk rank after rank steps along the chain; insertion, removal and clearing
 * invalidate them. Full nodes split, and on removal a node under a quarter full is rebalanced with
 * a neighbour.
 */
#include "Objets/Collections/ArbreRangs.h"

#include "Objets/Outils/PrechargementMemoire.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Built trees leave room in each node, so that the first changes after a
// bulk load split nothing.
constexpr int Remplissage(int maximum) { return maximum * 3 / 4; }

}  // namespace

// The root is never null: an empty tree is one empty leaf.
TArbreRangs::TArbreRangs() : FRacine(new TFeuille) {}

TArbreRangs::~TArbreRangs() { Liberer(FRacine); }

void TArbreRangs::Liberer(TNoeud* noeud) {
    if (noeud->Feuille) {
        delete static_cast<TFeuille*>(noeud);
        return;
    }
    auto* interne = static_cast<TInterne*>(noeud);
    for (int i = 0; i < interne->N; ++i) Liberer(interne->Enfants[i]);
    delete interne;
}

quint32 TArbreRangs::Premier(const TNoeud* noeud) {
    // An empty node, such as the leaf of an empty tree, answers 0.
    if (noeud->N == 0) return 0;
    return noeud->Feuille ? static_cast<const TFeuille*>(noeud)->Valeurs[0]
                          : static_cast<const TInterne*>(noeud)->Premiers[0];
}

qint32 TArbreRangs::Taille(const TNoeud* noeud) {
    if (noeud->Feuille) return noeud->N;
    const auto* interne = static_cast<const TInterne*>(noeud);
    qint32 taille = 0;
    for (int i = 0; i < interne->N; ++i) taille += interne->Comptes[i];
    return taille;
}

void TArbreRangs::Rafraichir(TInterne* parent, int i) {
    parent->Comptes[i] = Taille(parent->Enfants[i]);
    parent->Premiers[i] = Premier(parent->Enfants[i]);
}

int TArbreRangs::EnfantDuRang(const TInterne* noeud, qint32& rang) {
    // The last child takes whatever rank remains, so a rank at or past the total lands there. With
    // counts {3, 4}, rank 5 skips child 0 and leaves rang at 2 in child 1.
    int i = 0;
    while (i < noeud->N - 1 && rang >= noeud->Comptes[i]) rang -= noeud->Comptes[i++];
    return i;
}

TArbreRangs::TFeuille* TArbreRangs::FeuilleDuRang(qint32& rang) const {
    const qint32 demande = rang;
    TNoeud* noeud = FRacine;
    while (!noeud->Feuille) {
        auto* interne = static_cast<TInterne*>(noeud);
        noeud = interne->Enfants[EnfantDuRang(interne, rang)];
    }
    FCache = static_cast<TFeuille*>(noeud);
    // rang now holds the offset inside the leaf, so the leaf starts at the requested rank minus
    // it: rank 5 found at offset 2 gives a leaf starting at 3.
    FDebutCache = demande - rang;
    return FCache;
}

quint32 TArbreRangs::AtHorsCache(qint32 rang) const {
    if (FCache) {
        const qint32 r = rang - FDebutCache;
        // A rank just past the cached leaf moves to the next leaf without a descent; its value is
        // that leaf's first.
        if (r == FCache->N && FCache->Suivante) {
            FDebutCache += FCache->N;
            FCache = FCache->Suivante;
            // A walk goes on into the leaf after.
            if (FCache->Suivante) PrechargerMemoire(FCache->Suivante);
            return FCache->Valeurs[0];
        }
        if (r == -1 && FCache->Precedente) {
            FCache = FCache->Precedente;
            // Stepping back, the start moves by the size of the leaf reached, not of the one left.
            FDebutCache -= FCache->N;
            return FCache->Valeurs[FCache->N - 1];
        }
    }
    // Any other rank descends from the root, which also moves the cache to the leaf found.
    const TFeuille* feuille = FeuilleDuRang(rang);
    return feuille->Valeurs[rang];
}

quint32 TArbreRangs::Proche(qint32 rang) const {
    // Looks only in the cached leaf and the one after it, without descending; a rank outside both,
    // or no cache, gives 0.
    if (!FCache) return 0;
    qint32 r = rang - FDebutCache;
    if (r < 0) return 0;
    if (r < FCache->N) return FCache->Valeurs[r];
    r -= FCache->N;
    const TFeuille* suivante = FCache->Suivante;
    return suivante && r < suivante->N ? suivante->Valeurs[r] : 0;
}

// ---------------------------------------------------------------------------
// Insertion.

void TArbreRangs::Inserer(qint32 rang, quint32 valeur) {
    Q_ASSERT(rang >= 0 && rang <= FCount);
    Invalider();
    // A split root leaves two top nodes, so a new root is made over them and the tree grows by one
    // level.
    if (TNoeud* frere = InsererSous(FRacine, rang, valeur)) {
        auto* racine = new TInterne;
        racine->N = 2;
        racine->Enfants[0] = FRacine;
        racine->Enfants[1] = frere;
        Rafraichir(racine, 0);
        Rafraichir(racine, 1);
        FRacine = racine;
    }
    ++FCount;
}

TArbreRangs::TNoeud* TArbreRangs::InsererSous(TNoeud* noeud, qint32 rang, quint32 valeur) {
    if (noeud->Feuille) {
        auto* feuille = static_cast<TFeuille*>(noeud);
        TFeuille* cible = feuille;
        TFeuille* frere = nullptr;
        if (feuille->N == kFeuilleMax) {
            frere = new TFeuille;
            // The full leaf keeps its first half and the new leaf takes the rest, linked in after
            // it. If the maximum were 8, garde is 4: rank 6 goes to the new leaf at 2, while rank
            // 4 is appended to the kept half.
            const int garde = kFeuilleMax / 2;
            frere->N = kFeuilleMax - garde;
            std::memcpy(frere->Valeurs, feuille->Valeurs + garde, size_t(frere->N) * sizeof(quint32));
            feuille->N = garde;
            frere->Precedente = feuille;
            frere->Suivante = feuille->Suivante;
            if (feuille->Suivante) feuille->Suivante->Precedente = frere;
            feuille->Suivante = frere;
            if (rang > garde) {
                cible = frere;
                rang -= garde;
            }
        }
        // Shifts the values from rang onward one place right to open the slot; at rang == N
        // nothing moves.
        std::memmove(cible->Valeurs + rang + 1, cible->Valeurs + rang, size_t(cible->N - rang) * sizeof(quint32));
        cible->Valeurs[rang] = valeur;
        ++cible->N;
        return frere;
    }
    auto* interne = static_cast<TInterne*>(noeud);
    // A rank at the end of a child goes into it rather than at the start of
    // the next one.
    int i = 0;
    while (i < interne->N - 1 && rang > interne->Comptes[i]) rang -= interne->Comptes[i++];
    TNoeud* nouveau = InsererSous(interne->Enfants[i], rang, valeur);
    // Without a split only the child's count and first value change.
    if (!nouveau) {
        ++interne->Comptes[i];
        interne->Premiers[i] = Premier(interne->Enfants[i]);
        return nullptr;
    }
    // After a split the child lost values to its new sibling, so its count and first value are
    // taken again from the child itself.
    Rafraichir(interne, i);
    TInterne* cible = interne;
    TInterne* frere = nullptr;
    int place = i + 1;
    if (interne->N == kInterneMax) {
        frere = new TInterne;
        const int garde = kInterneMax / 2;
        frere->N = kInterneMax - garde;
        std::copy_n(interne->Enfants + garde, frere->N, frere->Enfants);
        std::copy_n(interne->Comptes + garde, frere->N, frere->Comptes);
        std::copy_n(interne->Premiers + garde, frere->N, frere->Premiers);
        interne->N = garde;
        // Same rule as for leaves: a place equal to garde is appended to the kept half.
        if (place > garde) {
            cible = frere;
            place -= garde;
        }
    }
    // The three parallel arrays shift together to open the slot at place.
    std::copy_backward(cible->Enfants + place, cible->Enfants + cible->N, cible->Enfants + cible->N + 1);
    std::copy_backward(cible->Comptes + place, cible->Comptes + cible->N, cible->Comptes + cible->N + 1);
    std::copy_backward(cible->Premiers + place, cible->Premiers + cible->N, cible->Premiers + cible->N + 1);
    cible->Enfants[place] = nouveau;
    ++cible->N;
    Rafraichir(cible, place);
    return frere;
}

// ---------------------------------------------------------------------------
// Removal.

quint32 TArbreRangs::Retirer(qint32 rang) {
    Q_ASSERT(rang >= 0 && rang < FCount);
    Invalider();
    const quint32 valeur = RetirerSous(FRacine, rang);
    --FCount;
    // Removal may leave the root with a single child; each such level is dropped, until the root
    // is a leaf or has two children or more.
    while (!FRacine->Feuille && FRacine->N == 1) {
        auto* ancienne = static_cast<TInterne*>(FRacine);
        FRacine = ancienne->Enfants[0];
        delete ancienne;
    }
    return valeur;
}

quint32 TArbreRangs::RetirerSous(TNoeud* noeud, qint32 rang) {
    if (noeud->Feuille) {
        auto* feuille = static_cast<TFeuille*>(noeud);
        const quint32 valeur = feuille->Valeurs[rang];
        --feuille->N;
        // N is decremented first, so N - rang counts the values after the removed one.
        std::memmove(feuille->Valeurs + rang, feuille->Valeurs + rang + 1, size_t(feuille->N - rang) * sizeof(quint32));
        return valeur;
    }
    auto* interne = static_cast<TInterne*>(noeud);
    const int i = EnfantDuRang(interne, rang);
    TNoeud* enfant = interne->Enfants[i];
    const quint32 valeur = RetirerSous(enfant, rang);
    --interne->Comptes[i];
    interne->Premiers[i] = Premier(enfant);
    // A child under a quarter of its maximum is merged with or refilled from a neighbour; the
    // counts are already updated, so Reequilibrer sees the sizes after removal.
    if (enfant->N < (enfant->Feuille ? kFeuilleMax : kInterneMax) / 4) Reequilibrer(interne, i);
    return valeur;
}

void TArbreRangs::Reequilibrer(TInterne* parent, int i) {
    if (parent->N < 2) return;  // the root, which collapses
    // The child is paired with its right neighbour, or with its left one when it is the last, so a
    // is always left of b.
    const int gauche = i + 1 < parent->N ? i : i - 1;
    TNoeud* a = parent->Enfants[gauche];
    TNoeud* b = parent->Enfants[gauche + 1];
    const int maximum = a->Feuille ? kFeuilleMax : kInterneMax;
    // Example with a leaf maximum of 8: sizes 1 and 8 give a total of 9, so a gets 4 and b keeps
    // 5; sizes 1 and 5 give 6, all moved into a, leaving b empty.
    const int total = a->N + b->N;
    // Both into a when they fit, else half each.
    const int versA = total <= maximum ? total : total / 2;
    if (a->Feuille) {
        auto* fa = static_cast<TFeuille*>(a);
        auto* fb = static_cast<TFeuille*>(b);
        // a grows: the front of b is appended to a and the rest of b slides down.
        if (versA >= fa->N) {
            const int n = versA - fa->N;
            std::memcpy(fa->Valeurs + fa->N, fb->Valeurs, size_t(n) * sizeof(quint32));
            std::memmove(fb->Valeurs, fb->Valeurs + n, size_t(fb->N - n) * sizeof(quint32));
        } else {
            // a shrinks: b's values slide right and a's tail fills b's front, keeping the order.
            const int n = fa->N - versA;
            std::memmove(fb->Valeurs + n, fb->Valeurs, size_t(fb->N) * sizeof(quint32));
            std::memcpy(fb->Valeurs, fa->Valeurs + versA, size_t(n) * sizeof(quint32));
        }
        fb->N = total - versA;
        fa->N = versA;
    } else {
        auto* ia = static_cast<TInterne*>(a);
        auto* ib = static_cast<TInterne*>(b);
        // Applies the same move to each of an internal node's three parallel arrays.
        const auto deplacer = [](auto* tableauA, auto* tableauB, int nA, int nB, int versA) {
            if (versA >= nA) {
                const int n = versA - nA;
                std::copy_n(tableauB, n, tableauA + nA);
                std::copy(tableauB + n, tableauB + nB, tableauB);
            } else {
                const int n = nA - versA;
                std::copy_backward(tableauB, tableauB + nB, tableauB + nB + n);
                std::copy_n(tableauA + versA, n, tableauB);
            }
        };
        deplacer(ia->Enfants, ib->Enfants, ia->N, ib->N, versA);
        deplacer(ia->Comptes, ib->Comptes, ia->N, ib->N, versA);
        deplacer(ia->Premiers, ib->Premiers, ia->N, ib->N, versA);
        ib->N = total - versA;
        ia->N = versA;
    }
    Rafraichir(parent, gauche);
    if (b->N > 0) {
        Rafraichir(parent, gauche + 1);
        return;
    }
    // b was merged into a: it leaves the parent and the chain of leaves.
    if (b->Feuille) {
        auto* fb = static_cast<TFeuille*>(b);
        if (fb->Precedente) fb->Precedente->Suivante = fb->Suivante;
        if (fb->Suivante) fb->Suivante->Precedente = fb->Precedente;
        delete fb;
    } else {
        // Plain delete, not Liberer: b's children now belong to a.
        delete static_cast<TInterne*>(b);
    }
    const int n = parent->N;
    // Closes the gap b left in the parent's arrays.
    std::copy(parent->Enfants + gauche + 2, parent->Enfants + n, parent->Enfants + gauche + 1);
    std::copy(parent->Comptes + gauche + 2, parent->Comptes + n, parent->Comptes + gauche + 1);
    std::copy(parent->Premiers + gauche + 2, parent->Premiers + n, parent->Premiers + gauche + 1);
    --parent->N;
}

// ---------------------------------------------------------------------------
// Replacement, bulk load, copy.

quint32 TArbreRangs::Remplacer(qint32 rang, quint32 valeur) {
    Q_ASSERT(rang >= 0 && rang < FCount);
    // No invalidation: values change in place, so the cached leaf and its start rank stay right.
    return RemplacerSous(FRacine, rang, valeur);
}

quint32 TArbreRangs::RemplacerSous(TNoeud* noeud, qint32 rang, quint32 valeur) {
    if (noeud->Feuille) {
        auto* feuille = static_cast<TFeuille*>(noeud);
        return std::exchange(feuille->Valeurs[rang], valeur);
    }
    auto* interne = static_cast<TInterne*>(noeud);
    const int i = EnfantDuRang(interne, rang);
    const quint32 ancienne = RemplacerSous(interne->Enfants[i], rang, valeur);
    // The replaced value may be the child's first, so Premiers is refreshed on the way back up.
    interne->Premiers[i] = Premier(interne->Enfants[i]);
    return ancienne;
}

void TArbreRangs::Vider() {
    Invalider();
    // The new leaf is made before the old tree is freed, so a failing allocation leaves the old
    // tree as root.
    TNoeud* vide = new TFeuille;
    Liberer(FRacine);
    FRacine = vide;
    FCount = 0;
}

void TArbreRangs::Assigner(std::span<const quint32> valeurs) {
    Vider();
    const qint32 n = qint32(valeurs.size());
    if (n == 0) return;
    // Each level spread evenly over as few nodes as its fill allows.
    const auto partager = [](qint32 total, int remplissage, auto&& faire) {
        // Uses ceil(total / remplissage) nodes, with bounds total * (k + 1) / nombre computed in
        // 64 bits: 10 values with a fill of 4 give 3 nodes of 3, 3 and 4.
        const qint32 nombre = (total + remplissage - 1) / remplissage;
        qint32 debut = 0;
        for (qint32 k = 0; k < nombre; ++k) {
            const qint32 fin = qint32(qint64(total) * (k + 1) / nombre);
            faire(debut, fin);
            debut = fin;
        }
    };
    std::vector<TNoeud*> niveau;
    TFeuille* precedente = nullptr;
    partager(n, Remplissage(kFeuilleMax), [&](qint32 debut, qint32 fin) {
        auto* feuille = new TFeuille;
        feuille->N = fin - debut;
        std::memcpy(feuille->Valeurs, valeurs.data() + debut, size_t(feuille->N) * sizeof(quint32));
        feuille->Precedente = precedente;
        if (precedente) precedente->Suivante = feuille;
        precedente = feuille;
        niveau.push_back(feuille);
    });
    // Each pass groups the level below into internal nodes, until a single node is left as root.
    while (niveau.size() > 1) {
        std::vector<TNoeud*> parents;
        partager(qint32(niveau.size()), Remplissage(kInterneMax), [&](qint32 debut, qint32 fin) {
            auto* interne = new TInterne;
            interne->N = fin - debut;
            for (int i = 0; i < interne->N; ++i) {
                interne->Enfants[i] = niveau[size_t(debut + i)];
                Rafraichir(interne, i);
            }
            parents.push_back(interne);
        });
        niveau.swap(parents);
    }
    // Frees the empty leaf left by Vider; n > 0, so at least one node was built.
    delete static_cast<TFeuille*>(FRacine);
    FRacine = niveau.front();
    FCount = n;
}

// destination must hold every value of the tree; the leftmost leaf is found by descent, then the
// chain of leaves is followed.
void TArbreRangs::Copier(quint32* destination) const {
    const TNoeud* noeud = FRacine;
    while (!noeud->Feuille) noeud = static_cast<const TInterne*>(noeud)->Enfants[0];
    for (auto* feuille = static_cast<const TFeuille*>(noeud); feuille; feuille = feuille->Suivante) {
        std::memcpy(destination, feuille->Valeurs, size_t(feuille->N) * sizeof(quint32));
        destination += feuille->N;
    }
}
