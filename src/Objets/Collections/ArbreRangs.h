#pragma once
// A sequence of unsigned 32-bit numbers addressed by rank (from 0), held in a
// counted B+-tree: inserting, deleting, reading or replacing at a rank costs
// O(log n) whatever the ranks, where a flat array moves everything after the
// rank. Each inner node keeps, per child, the size of its subtree (to find a
// rank) and its first value (to search an ordered sequence without visiting
// the leaves). Leaves are linked, and the last leaf read is remembered, so
// that reading consecutive ranks costs no descent.
//
// Nodes are at least a quarter full (but the root): a node that falls below
// merges with a neighbour, or takes from it when both would not fit in one.

#include <QtGlobal>

#include <span>

class TArbreRangs {
public:
    TArbreRangs();
    ~TArbreRangs();
    TArbreRangs(const TArbreRangs&) = delete;
    TArbreRangs& operator=(const TArbreRangs&) = delete;

    qint32 Count() const { return FCount; }
    // Ranks are checked by the caller (asserted in checking builds).
    quint32 At(qint32 rang) const {
        Q_ASSERT(rang >= 0 && rang < FCount);
        if (FCache && quint32(rang - FDebutCache) < quint32(FCache->N)) return FCache->Valeurs[rang - FDebutCache];
        return AtHorsCache(rang);
    }
    // The value at the rank when it lies in the leaf read last or the next
    // one, else 0; moves nothing. A walk reads ahead with it.
    quint32 Proche(qint32 rang) const;
    void Inserer(qint32 rang, quint32 valeur);
    quint32 Retirer(qint32 rang);
    quint32 Remplacer(qint32 rang, quint32 valeur);
    void Vider();
    // Empties the tree, then takes the values in order, in O(n).
    void Assigner(std::span<const quint32> valeurs);
    // Copies the values in order into a buffer of Count elements.
    void Copier(quint32* destination) const;

    // The first rank r (0..Count) where dessous(valeur at r, r) is false, for a
    // predicate true on a prefix of the sequence and false after it. A
    // predicate that reads memory through the values is told ahead which it
    // may test next: lireAvant(valeur, false) for the values of the next
    // step, lireAvant(valeur, true) for those of the step after.
    template <class Dessous>
    qint32 PremierNonDessous(Dessous&& dessous) const {
        return PremierNonDessous(dessous, [](quint32, bool) {});
    }
    template <class Dessous, class LireAvant>
    qint32 PremierNonDessous(Dessous&& dessous, LireAvant&& lireAvant) const;

private:
    static constexpr int kFeuilleMax = 64;
    static constexpr int kInterneMax = 32;

    struct TNoeud {
        bool Feuille;
        qint32 N = 0;  // values of a leaf, children of an inner node
        explicit TNoeud(bool feuille) : Feuille(feuille) {}
    };
    struct TFeuille : TNoeud {
        TFeuille() : TNoeud(true) {}
        TFeuille* Precedente = nullptr;
        TFeuille* Suivante = nullptr;
        quint32 Valeurs[kFeuilleMax];
    };
    struct TInterne : TNoeud {
        TInterne() : TNoeud(false) {}
        TNoeud* Enfants[kInterneMax];
        qint32 Comptes[kInterneMax];
        quint32 Premiers[kInterneMax];
    };

    static quint32 Premier(const TNoeud* noeud);
    static qint32 Taille(const TNoeud* noeud);
    static void Liberer(TNoeud* noeud);
    // The first i (0..n) where dessous(valeurs[i], rangs(i)) is false.
    template <class Dessous, class LireAvant, class Rangs>
    static int Bissection(const quint32* valeurs, int n, Dessous& dessous, LireAvant& lireAvant, Rangs rangs);
    // The child of an inner node that holds the rank, which becomes relative to it.
    static int EnfantDuRang(const TInterne* noeud, qint32& rang);
    TFeuille* FeuilleDuRang(qint32& rang) const;
    quint32 AtHorsCache(qint32 rang) const;

    // Insertion below a node; a sibling to put right of it when it split.
    TNoeud* InsererSous(TNoeud* noeud, qint32 rang, quint32 valeur);
    quint32 RetirerSous(TNoeud* noeud, qint32 rang);
    quint32 RemplacerSous(TNoeud* noeud, qint32 rang, quint32 valeur);
    // Mends child i of an inner node after it fell below a quarter.
    static void Reequilibrer(TInterne* parent, int i);
    static void Rafraichir(TInterne* parent, int i);
    void Invalider() { FCache = nullptr; }

    TNoeud* FRacine;
    qint32 FCount = 0;
    // The leaf read last and its first rank; nil after any change.
    mutable TFeuille* FCache = nullptr;
    mutable qint32 FDebutCache = 0;
};

template <class Dessous, class LireAvant, class Rangs>
int TArbreRangs::Bissection(const quint32* valeurs, int n, Dessous& dessous, LireAvant& lireAvant, Rangs rangs) {
    // The value tested in [bas, haut), -1 when empty.
    const auto milieu = [](int bas, int haut) { return bas < haut ? (bas + haut) / 2 : -1; };
    const auto annoncer = [&](int bas, int haut, bool loin) {
        const int m = milieu(bas, haut);
        if (m >= 0) lireAvant(valeurs[m], loin);
        return m;
    };
    int bas = 0;
    int haut = n;
    while (bas < haut) {
        const int m = (bas + haut) / 2;
        // Whichever way this test goes, the next one and the one after are known.
        const int gauche = annoncer(bas, m, false);
        if (gauche >= 0) {
            annoncer(bas, gauche, true);
            annoncer(gauche + 1, m, true);
        }
        const int droite = annoncer(m + 1, haut, false);
        if (droite >= 0) {
            annoncer(m + 1, droite, true);
            annoncer(droite + 1, haut, true);
        }
        if (dessous(valeurs[m], rangs(m)))
            bas = m + 1;
        else
            haut = m;
    }
    return bas;
}

template <class Dessous, class LireAvant>
qint32 TArbreRangs::PremierNonDessous(Dessous&& dessous, LireAvant&& lireAvant) const {
    const TNoeud* noeud = FRacine;
    qint32 base = 0;
    while (!noeud->Feuille) {
        const auto* interne = static_cast<const TInterne*>(noeud);
        // The last child whose first value is below: the answer lies in it,
        // or just after it.
        qint32 debuts[kInterneMax];
        qint32 debut = base;
        for (int i = 0; i < interne->N; ++i) {
            debuts[i] = debut;
            debut += interne->Comptes[i];
        }
        const int premier =
            Bissection(interne->Premiers, interne->N, dessous, lireAvant, [&debuts](int i) { return debuts[i]; });
        if (premier == 0) return base;
        base = debuts[premier - 1];
        noeud = interne->Enfants[premier - 1];
    }
    const auto* feuille = static_cast<const TFeuille*>(noeud);
    return base + Bissection(feuille->Valeurs, feuille->N, dessous, lireAvant, [base](int i) { return base + i; });
}
