#pragma once
// Growable value lists, cheap to copy: a copy shares the array (whose length
// is the capacity) until one side changes it. Their forward iterators walk a
// snapshot: elements appended after the iterator was made are not seen.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

class TObject;

namespace DetailListes {

// The storage and growth shared by the value lists.
template <class T>
class TListeValeurs {
public:
    class TIterateurFwd {
    public:
        bool HasNext() const { return FIndexCourant != FLimIndex; }
        // The current element, then advances; past the end raises ERangeError.
        T Next();

    private:
        friend class TListeValeurs;
        TIterateurFwd(const QList<T>& items, qint32 limite) : FItems(items), FLimIndex(limite) {}

        QList<T> FItems;  // shares the list's array as it was
        qint32 FLimIndex = 0;
        qint32 FIndexCourant = 0;
    };

    qint32 Count() const { return FCount; }
    qint32 Capacite() const { return qint32(FItems.size()); }

    // Count 0, capacity kept.
    void Vider() { FCount = 0; }
    QList<T> ToArray() const { return FItems.first(FCount); }
    TIterateurFwd GetIterateurFwd() const { return TIterateurFwd(FItems, FCount); }

    // Gives this copy its own array when the array is shared.
    void RendreUnique() { FItems.detach(); }

protected:
    // Appends and returns the index.
    qint32 AjouterValeur(T valeur);

    qint32 FCount = 0;
    QList<T> FItems;
};

[[noreturn]] void ErreurEtendue();
[[noreturn]] void ErreurIntervalleTri(const char* message);
[[noreturn]] void ErreurContratComparaison();

template <class T>
T TListeValeurs<T>::TIterateurFwd::Next() {
    if (FIndexCourant >= FLimIndex) ErreurEtendue();
    return FItems.at(FIndexCourant++);
}

template <class T>
qint32 TListeValeurs<T>::AjouterValeur(T valeur) {
    if (FItems.size() == FCount)
        FItems.resize(FCount < 8 ? 8 : FCount + FCount / 2);  // detaches a shared array
    else
        RendreUnique();
    FItems[FCount] = valeur;
    return FCount++;
}

}  // namespace DetailListes

// Object references (not owned).
class TypeListeObjet : public DetailListes::TListeValeurs<TObject*> {
public:
    qint32 Ajouter(TObject* objet) { return AjouterValeur(objet); }
    void AjouterTableau(const QList<TObject*>& objets);
    // Removes every occurrence (same reference), keeping the others' order;
    // the number removed.
    qint32 Supprimer(TObject* objet);
};

// Unsigned 32-bit numbers. Positions are 0-based; a negative position counts
// from the end (-1 is the last element).
class TypeListeCardinal : public DetailListes::TListeValeurs<quint32> {
public:
    void Ajouter(quint32 valeur) { AjouterValeur(valeur); }
    qint32 NormaliserIndex(qint32 index) const { return index < 0 ? index + FCount : index; }
    // Outside the list raises ERangeError.
    quint32 GetItem(qint32 index) const;
};

// Texts; the paths of published events are built in one.
class TypeListeString : public DetailListes::TListeValeurs<QString> {
public:
    void Ajouter(const QString& chaine) { AjouterValeur(chaine); }
    void AjouterTableau(const QStringList& chaines) {
        for (const QString& chaine : chaines) AjouterValeur(chaine);
    }
    // Reinitialiser, then AjouterTableau.
    void Assigner(const QStringList& chaines) {
        Reinitialiser();
        AjouterTableau(chaines);
    }
    // Count 0, array released.
    void Reinitialiser() {
        FCount = 0;
        FItems = {};
    }
};

// The stable sort: a run-detecting, galloping merge sort. The comparison
// answers < 0 when x sorts before y, 0 when equal, > 0 otherwise; equal
// elements keep their order. A comparison that is not a consistent order
// (the tolerant comparison of doubles is not transitive) may raise "Comparison
// method violates its general contract!", leaving a permutation of the range;
// it never reads or writes outside the range.
// Merges of up to 256 elements use a buffer in the sort's own frame; a larger
// merge allocates a heap buffer that the sort frees when it ends.
template <class T>
class TMergeSort {
    static_assert(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>,
                  "elements are moved as raw values and kept in a frame buffer");

public:
    using TComparaison = int (*)(void* contexte, const T& x, const T& y);

    // Sorts valeurs[0 .. high].
    static void Sort(T* valeurs, qint32 high, TComparaison comparaison, void* contexte) {
        SortRange(valeurs, high, comparaison, contexte, high + 1, 0);
    }
    // Sorts valeurs[fromIndex .. toIndex - 1] of an array of high + 1 elements.
    // A bad range raises before anything is changed.
    static void SortRange(T* valeurs, qint32 high, TComparaison comparaison, void* contexte,
                          qint32 toIndex, qint32 fromIndex);

    // The shortest run that the sort builds by insertion out of n elements:
    // n halved until below 32, plus 1 when a bit shifted out was 1.
    static qint32 CalculerLongueurMinRun(qint32 n);

private:
    static constexpr qint32 LongueurMinFusion = 32;
    static constexpr qint32 MinGalop = 7;
    static constexpr qint32 TailleTamponLocal = 256;

    struct TRun {
        qint32 Debut;
        qint32 Longueur;
    };

    TMergeSort(T* valeurs, TComparaison comparaison, void* contexte)
        : FValeurs(valeurs), FComparaison(comparaison), FContexte(contexte) {}
    TMergeSort(const TMergeSort&) = delete;
    TMergeSort& operator=(const TMergeSort&) = delete;

    bool Avant(const T& x, const T& y) const { return FComparaison(FContexte, x, y) < 0; }
    bool Apres(const T& x, const T& y) const { return FComparaison(FContexte, x, y) > 0; }

    static void VerifierIntervalle(qint32 longueurTableau, qint32 fromIndex, qint32 toIndex);
    qint32 TrouverRunCroissant(qint32 debut, qint32 fin);
    void TriInsertionBinaire(qint32 debut, qint32 fin, qint32 debutNonTrie);
    void EmpilerRun(qint32 debut, qint32 longueur) { FRuns.append({debut, longueur}); }
    void FusionnerPile();
    void ForcerFusionPile();
    void FusionnerA(qint32 i);
    qint32 GaloperGauche(const T& cle, const T* tableau, qint32 base, qint32 longueur, qint32 indice) const;
    qint32 GaloperDroite(const T& cle, const T* tableau, qint32 base, qint32 longueur, qint32 indice) const;
    void FusionnerBas(qint32 base1, qint32 longueur1, qint32 base2, qint32 longueur2);
    void FusionnerHaut(qint32 base1, qint32 longueur1, qint32 base2, qint32 longueur2);
    T* AssurerCapaciteTampon(qint32 besoin);
    [[noreturn]] static void LeverErreurContratComparaison() { DetailListes::ErreurContratComparaison(); }

    // Moves n elements; the ranges may overlap.
    static void Deplacer(const T* source, T* destination, qint32 n) {
        if (n > 0) std::memmove(static_cast<void*>(destination), source, size_t(n) * sizeof(T));
    }

    T* FValeurs;
    TComparaison FComparaison;
    void* FContexte;
    qint32 SeuilGalop = MinGalop;
    // Grows as needed: the collapse rule keeps it short but does not bound it
    // by a constant.
    QVarLengthArray<TRun, 64> FRuns;
    T FTamponLocal[TailleTamponLocal];
    std::unique_ptr<T[]> FTamponTas;
    T* FTampon = FTamponLocal;
    qint32 FCapaciteTampon = TailleTamponLocal;
};

template <class T>
void TMergeSort<T>::SortRange(T* valeurs, qint32 high, TComparaison comparaison, void* contexte,
                              qint32 toIndex, qint32 fromIndex) {
    VerifierIntervalle(high + 1, fromIndex, toIndex);
    qint32 restants = toIndex - fromIndex;
    if (restants < 2) return;

    TMergeSort tri(valeurs, comparaison, contexte);
    qint32 debut = fromIndex;
    if (restants < LongueurMinFusion) {
        const qint32 longueurRun = tri.TrouverRunCroissant(debut, toIndex);
        tri.TriInsertionBinaire(debut, toIndex, debut + longueurRun);
        return;
    }

    const qint32 minRun = CalculerLongueurMinRun(restants);
    do {
        qint32 longueurRun = tri.TrouverRunCroissant(debut, toIndex);
        if (longueurRun < minRun) {
            const qint32 force = std::min(restants, minRun);
            tri.TriInsertionBinaire(debut, debut + force, debut + longueurRun);
            longueurRun = force;
        }
        tri.EmpilerRun(debut, longueurRun);
        tri.FusionnerPile();
        debut += longueurRun;
        restants -= longueurRun;
    } while (restants != 0);
    tri.ForcerFusionPile();
}

template <class T>
void TMergeSort<T>::VerifierIntervalle(qint32 longueurTableau, qint32 fromIndex, qint32 toIndex) {
    if (fromIndex > toIndex) DetailListes::ErreurIntervalleTri("fromIndex > toIndex");
    if (fromIndex < 0) DetailListes::ErreurIntervalleTri("fromIndex < 0");
    if (toIndex > longueurTableau) DetailListes::ErreurIntervalleTri("toIndex > arrayLen");
}

template <class T>
qint32 TMergeSort<T>::CalculerLongueurMinRun(qint32 n) {
    qint32 retenue = 0;
    while (n >= LongueurMinFusion) {
        retenue |= n & 1;
        n >>= 1;
    }
    return n + retenue;
}

// Length of the run at debut; a strictly descending run is reversed in place
// (strictly, so that reversing keeps equal elements in order).
template <class T>
qint32 TMergeSort<T>::TrouverRunCroissant(qint32 debut, qint32 fin) {
    T* a = FValeurs;
    qint32 finRun = debut + 1;
    if (finRun == fin) return 1;
    if (Avant(a[finRun++], a[debut])) {
        while (finRun < fin && Avant(a[finRun], a[finRun - 1])) ++finRun;
        std::reverse(a + debut, a + finRun);
    } else {
        while (finRun < fin && !Avant(a[finRun], a[finRun - 1])) ++finRun;
    }
    return finRun - debut;
}

// a[debut .. debutNonTrie - 1] is sorted; inserts each following element
// after every element that does not sort after it.
template <class T>
void TMergeSort<T>::TriInsertionBinaire(qint32 debut, qint32 fin, qint32 debutNonTrie) {
    T* a = FValeurs;
    if (debutNonTrie == debut) ++debutNonTrie;
    for (; debutNonTrie < fin; ++debutNonTrie) {
        const T pivot = a[debutNonTrie];
        qint32 gauche = debut;
        qint32 droite = debutNonTrie;
        while (gauche < droite) {
            const qint32 milieu = gauche + (droite - gauche) / 2;
            if (Avant(pivot, a[milieu]))
                droite = milieu;
            else
                gauche = milieu + 1;
        }
        const qint32 n = debutNonTrie - gauche;
        switch (n) {
            case 2:
                a[gauche + 2] = a[gauche + 1];
                [[fallthrough]];
            case 1:
                a[gauche + 1] = a[gauche];
                break;
            default:
                Deplacer(a + gauche, a + gauche + 1, n);
        }
        a[gauche] = pivot;
    }
}

template <class T>
void TMergeSort<T>::FusionnerPile() {
    while (FRuns.size() > 1) {
        qint32 n = qint32(FRuns.size()) - 2;
        if (n > 0 && FRuns[n - 1].Longueur <= FRuns[n].Longueur + FRuns[n + 1].Longueur) {
            if (FRuns[n - 1].Longueur < FRuns[n + 1].Longueur) --n;
            FusionnerA(n);
        } else if (FRuns[n].Longueur <= FRuns[n + 1].Longueur) {
            FusionnerA(n);
        } else {
            break;
        }
    }
}

template <class T>
void TMergeSort<T>::ForcerFusionPile() {
    while (FRuns.size() > 1) {
        qint32 n = qint32(FRuns.size()) - 2;
        if (n > 0 && FRuns[n - 1].Longueur < FRuns[n + 1].Longueur) --n;
        FusionnerA(n);
    }
}

// Merges runs i and i + 1 of the stack.
template <class T>
void TMergeSort<T>::FusionnerA(qint32 i) {
    qint32 base1 = FRuns[i].Debut;
    qint32 longueur1 = FRuns[i].Longueur;
    const qint32 base2 = FRuns[i + 1].Debut;
    qint32 longueur2 = FRuns[i + 1].Longueur;

    FRuns[i].Longueur = longueur1 + longueur2;
    if (i == qint32(FRuns.size()) - 3) FRuns[i + 1] = FRuns[i + 2];
    FRuns.removeLast();

    // The head of run 1 that sorts before the second run is in place already.
    const qint32 k = GaloperDroite(FValeurs[base2], FValeurs, base1, longueur1, 0);
    base1 += k;
    longueur1 -= k;
    if (longueur1 == 0) return;
    // So is the tail of run 2 that sorts after the first run.
    longueur2 = GaloperGauche(FValeurs[base1 + longueur1 - 1], FValeurs, base2, longueur2, longueur2 - 1);
    if (longueur2 == 0) return;

    if (longueur1 <= longueur2)
        FusionnerBas(base1, longueur1, base2, longueur2);
    else
        FusionnerHaut(base1, longueur1, base2, longueur2);
}

// The first position of tableau[base .. base + longueur - 1] whose element does
// not sort before the key, probing from base + indice.
template <class T>
qint32 TMergeSort<T>::GaloperGauche(const T& cle, const T* tableau, qint32 base, qint32 longueur,
                                    qint32 indice) const {
    qint32 dernierDecalage = 0;
    qint32 decalage = 1;
    const auto suivant = [](qint32 d, qint32 maximum) { return d >= (1 << 30) ? maximum : 2 * d + 1; };
    if (Apres(cle, tableau[base + indice])) {
        // tableau[base + indice + dernierDecalage] < cle <= tableau[base + indice + decalage]
        const qint32 maximum = longueur - indice;
        while (decalage < maximum && Apres(cle, tableau[base + indice + decalage])) {
            dernierDecalage = decalage;
            decalage = suivant(decalage, maximum);
        }
        decalage = std::min(decalage, maximum);
        dernierDecalage += indice;
        decalage += indice;
    } else {
        // tableau[base + indice - decalage] < cle <= tableau[base + indice - dernierDecalage]
        const qint32 maximum = indice + 1;
        while (decalage < maximum && !Apres(cle, tableau[base + indice - decalage])) {
            dernierDecalage = decalage;
            decalage = suivant(decalage, maximum);
        }
        decalage = std::min(decalage, maximum);
        const qint32 t = dernierDecalage;
        dernierDecalage = indice - decalage;
        decalage = indice - t;
    }
    ++dernierDecalage;
    while (dernierDecalage < decalage) {
        const qint32 m = dernierDecalage + (decalage - dernierDecalage) / 2;
        if (Apres(cle, tableau[base + m]))
            dernierDecalage = m + 1;
        else
            decalage = m;
    }
    return decalage;
}

// The position after every element of tableau[base .. base + longueur - 1]
// that does not sort after the key, probing from base + indice.
template <class T>
qint32 TMergeSort<T>::GaloperDroite(const T& cle, const T* tableau, qint32 base, qint32 longueur,
                                    qint32 indice) const {
    qint32 dernierDecalage = 0;
    qint32 decalage = 1;
    const auto suivant = [](qint32 d, qint32 maximum) { return d >= (1 << 30) ? maximum : 2 * d + 1; };
    if (Avant(cle, tableau[base + indice])) {
        // tableau[base + indice - decalage] <= cle < tableau[base + indice - dernierDecalage]
        const qint32 maximum = indice + 1;
        while (decalage < maximum && Avant(cle, tableau[base + indice - decalage])) {
            dernierDecalage = decalage;
            decalage = suivant(decalage, maximum);
        }
        decalage = std::min(decalage, maximum);
        const qint32 t = dernierDecalage;
        dernierDecalage = indice - decalage;
        decalage = indice - t;
    } else {
        // tableau[base + indice + dernierDecalage] <= cle < tableau[base + indice + decalage]
        const qint32 maximum = longueur - indice;
        while (decalage < maximum && !Avant(cle, tableau[base + indice + decalage])) {
            dernierDecalage = decalage;
            decalage = suivant(decalage, maximum);
        }
        decalage = std::min(decalage, maximum);
        dernierDecalage += indice;
        decalage += indice;
    }
    ++dernierDecalage;
    while (dernierDecalage < decalage) {
        const qint32 m = dernierDecalage + (decalage - dernierDecalage) / 2;
        if (Avant(cle, tableau[base + m]))
            decalage = m;
        else
            dernierDecalage = m + 1;
    }
    return decalage;
}

// Merges from the low end with run 1 in the buffer. Run 1's first element
// sorts after run 2's first, and its last after every element of run 2
// (when the comparison is consistent).
template <class T>
void TMergeSort<T>::FusionnerBas(qint32 base1, qint32 longueur1, qint32 base2, qint32 longueur2) {
    T* a = FValeurs;
    T* tampon = AssurerCapaciteTampon(longueur1);
    Deplacer(a + base1, tampon, longueur1);
    qint32 curseur1 = 0;      // in the buffer
    qint32 curseur2 = base2;  // in a
    qint32 destination = base1;

    a[destination++] = a[curseur2++];
    if (--longueur2 == 0) {
        Deplacer(tampon + curseur1, a + destination, longueur1);
        return;
    }
    if (longueur1 == 1) {
        Deplacer(a + curseur2, a + destination, longueur2);
        a[destination + longueur2] = tampon[curseur1];
        return;
    }

    qint32 seuil = SeuilGalop;
    for (;;) {
        qint32 gains1 = 0;
        qint32 gains2 = 0;
        // One pair at a time until a run wins often enough.
        do {
            if (Avant(a[curseur2], tampon[curseur1])) {
                a[destination++] = a[curseur2++];
                ++gains2;
                gains1 = 0;
                if (--longueur2 == 0) goto fin;
            } else {
                a[destination++] = tampon[curseur1++];
                ++gains1;
                gains2 = 0;
                if (--longueur1 == 1) goto fin;
            }
        } while ((gains1 | gains2) < seuil);

        // Galloping while it pays.
        do {
            gains1 = GaloperDroite(a[curseur2], tampon, curseur1, longueur1, 0);
            if (gains1 != 0) {
                Deplacer(tampon + curseur1, a + destination, gains1);
                destination += gains1;
                curseur1 += gains1;
                longueur1 -= gains1;
                if (longueur1 <= 1) goto fin;
            }
            a[destination++] = a[curseur2++];
            if (--longueur2 == 0) goto fin;

            gains2 = GaloperGauche(tampon[curseur1], a, curseur2, longueur2, 0);
            if (gains2 != 0) {
                Deplacer(a + curseur2, a + destination, gains2);
                destination += gains2;
                curseur2 += gains2;
                longueur2 -= gains2;
                if (longueur2 == 0) goto fin;
            }
            a[destination++] = tampon[curseur1++];
            if (--longueur1 == 1) goto fin;
            --seuil;
        } while (gains1 >= MinGalop || gains2 >= MinGalop);
        if (seuil < 0) seuil = 0;
        seuil += 2;
    }
fin:
    SeuilGalop = seuil < 1 ? 1 : seuil;
    if (longueur1 == 1) {
        Deplacer(a + curseur2, a + destination, longueur2);
        a[destination + longueur2] = tampon[curseur1];
    } else if (longueur1 == 0) {
        LeverErreurContratComparaison();
    } else {
        Deplacer(tampon + curseur1, a + destination, longueur1);
    }
}

// The mirror image of FusionnerBas: from the high end, run 2 in the buffer.
template <class T>
void TMergeSort<T>::FusionnerHaut(qint32 base1, qint32 longueur1, qint32 base2, qint32 longueur2) {
    T* a = FValeurs;
    T* tampon = AssurerCapaciteTampon(longueur2);
    Deplacer(a + base2, tampon, longueur2);
    qint32 curseur1 = base1 + longueur1 - 1;  // in a
    qint32 curseur2 = longueur2 - 1;          // in the buffer
    qint32 destination = base2 + longueur2 - 1;

    a[destination--] = a[curseur1--];
    if (--longueur1 == 0) {
        Deplacer(tampon, a + destination - (longueur2 - 1), longueur2);
        return;
    }
    if (longueur2 == 1) {
        destination -= longueur1;
        curseur1 -= longueur1;
        Deplacer(a + curseur1 + 1, a + destination + 1, longueur1);
        a[destination] = tampon[curseur2];
        return;
    }

    qint32 seuil = SeuilGalop;
    for (;;) {
        qint32 gains1 = 0;
        qint32 gains2 = 0;
        do {
            if (Avant(tampon[curseur2], a[curseur1])) {
                a[destination--] = a[curseur1--];
                ++gains1;
                gains2 = 0;
                if (--longueur1 == 0) goto fin;
            } else {
                a[destination--] = tampon[curseur2--];
                ++gains2;
                gains1 = 0;
                if (--longueur2 == 1) goto fin;
            }
        } while ((gains1 | gains2) < seuil);

        do {
            gains1 = longueur1 - GaloperDroite(tampon[curseur2], a, base1, longueur1, longueur1 - 1);
            if (gains1 != 0) {
                destination -= gains1;
                curseur1 -= gains1;
                longueur1 -= gains1;
                Deplacer(a + curseur1 + 1, a + destination + 1, gains1);
                if (longueur1 == 0) goto fin;
            }
            a[destination--] = tampon[curseur2--];
            if (--longueur2 == 1) goto fin;

            gains2 = longueur2 - GaloperGauche(a[curseur1], tampon, 0, longueur2, longueur2 - 1);
            if (gains2 != 0) {
                destination -= gains2;
                curseur2 -= gains2;
                longueur2 -= gains2;
                Deplacer(tampon + curseur2 + 1, a + destination + 1, gains2);
                if (longueur2 <= 1) goto fin;
            }
            a[destination--] = a[curseur1--];
            if (--longueur1 == 0) goto fin;
            --seuil;
        } while (gains1 >= MinGalop || gains2 >= MinGalop);
        if (seuil < 0) seuil = 0;
        seuil += 2;
    }
fin:
    SeuilGalop = seuil < 1 ? 1 : seuil;
    if (longueur2 == 1) {
        destination -= longueur1;
        curseur1 -= longueur1;
        Deplacer(a + curseur1 + 1, a + destination + 1, longueur1);
        a[destination] = tampon[curseur2];
    } else if (longueur2 == 0) {
        LeverErreurContratComparaison();
    } else {
        Deplacer(tampon, a + destination - (longueur2 - 1), longueur2);
    }
}

// The buffer's content need not be kept: every merge refills it.
template <class T>
T* TMergeSort<T>::AssurerCapaciteTampon(qint32 besoin) {
    if (FCapaciteTampon < besoin) {
        // The smallest power of two above the need; the need itself when that
        // does not fit.
        quint32 capacite = quint32(besoin);
        capacite |= capacite >> 1;
        capacite |= capacite >> 2;
        capacite |= capacite >> 4;
        capacite |= capacite >> 8;
        capacite |= capacite >> 16;
        ++capacite;
        const qint32 nouvelle = capacite > quint32(INT32_MAX) ? besoin : qint32(capacite);
        FTamponTas.reset();
        FTamponTas.reset(new T[size_t(nouvelle)]);
        FTampon = FTamponTas.get();
        FCapaciteTampon = nouvelle;
    }
    return FTampon;
}
