/*
 * Implements the sorted set over a QList whose length serves as capacity while FCount marks the
 * used prefix. Lookups are binary searches over that prefix. Insertion and removal shift the tail,
 * and Union merges two sets in one pass. Normaliser turns negative positions into offsets from the
 * end before they are checked.
 */
#include "Objets/Collections/EnsembleCardinal.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <algorithm>

namespace {

[[noreturn]] void ErreurEtendue() { throw ERangeError(MessagesRtl::ErreurEtendue()); }

}  // namespace

quint32 TypeEnsembleCardinal::TIterateurFwd::Next() {
    if (FIndexCourant >= FLimIndex) ErreurEtendue();
    return FItems.at(FIndexCourant++);
}

bool TypeEnsembleCardinal::Ajouter(quint32 valeur) {
    // The position defaults to the end, and the search runs only when the value is not above the
    // last element: 9 after 2,5,7 is appended without searching.
    qint32 position = FCount;
    // Values often come in increasing order: append without searching.
    if (FCount > 0 && valeur <= FItems.at(FCount - 1) && Chercher(valeur, position))
        return false;
    InsererA(position, valeur);
    return true;
}

bool TypeEnsembleCardinal::Supprimer(quint32 valeur) {
    qint32 position;
    if (!Chercher(valeur, position)) return false;
    SupprimerA(position);
    return true;
}

bool TypeEnsembleCardinal::Contient(quint32 valeur) const {
    qint32 position;
    return Chercher(valeur, position);
}

bool TypeEnsembleCardinal::Chercher(quint32 valeur, qint32& position) const {
    return ChercherDepuis(valeur, position, 0);
}

bool TypeEnsembleCardinal::ChercherDepuis(quint32 valeur, qint32& position, qint32 premier) const {
    // The start is normalised, then clamped into 0..FCount, so a start past the end skips the loop
    // and answers FCount as the insertion point.
    qint32 lo = qBound(0, Normaliser(premier), FCount);
    qint32 hi = FCount - 1;
    while (hi >= lo) {
        const qint32 mid = lo + (hi - lo) / 2;
        const quint32 element = FItems.at(mid);
        if (element < valeur) {
            lo = mid + 1;
        } else if (element == valeur) {
            position = mid;
            return true;
        } else {
            hi = mid - 1;
        }
    }
    // lo ends on the first element above the value: for 2,5,7 and 6, mid 1 (5) moves lo to 2, mid
    // 2 (7) moves hi to 1, so the answer is 2.
    position = lo;
    return false;
}

quint32 TypeEnsembleCardinal::GetItem(qint32 position) const {
    position = Normaliser(position);
    if (position < 0 || position >= FCount) ErreurEtendue();
    return FItems.at(position);
}

quint32 TypeEnsembleCardinal::SupprimerA(qint32 position) {
    const quint32 valeur = GetItem(position);
    SupprimerPlage(Normaliser(position), 1);
    return valeur;
}

void TypeEnsembleCardinal::InsererA(qint32 position, quint32 valeur) {
    position = Normaliser(position);
    if (position < 0 || position > FCount) ErreurEtendue();
    if (FItems.size() == FCount)
        FItems.resize(FCount <= 7 ? 8 : FCount + FCount / 2);  // detaches a shared array
    else
        RendreUnique();
    quint32* items = FItems.data();
    // Shifts the tail one place right, last element first, into the free slot that the length
    // check guarantees.
    std::move_backward(items + position, items + FCount, items + FCount + 1);
    items[position] = valeur;
    ++FCount;
}

void TypeEnsembleCardinal::SupprimerPlage(qint32 position, qint32 nombre) {
    position = Normaliser(position);
    if (position < 0 || nombre < 0 || nombre > FCount - position) ErreurEtendue();
    if (nombre == 0) return;
    quint32* items = FItems.data();  // detaches a shared array
    std::move(items + position + nombre, items + FCount, items + position);
    std::fill(items + FCount - nombre, items + FCount, 0u);
    FCount -= nombre;
}

void TypeEnsembleCardinal::Vider() { FCount = 0; }

void TypeEnsembleCardinal::Reinitialiser() {
    FCount = 0;
    // Assigning an empty list drops this set's hold on the array; copies that share it keep
    // theirs.
    FItems = {};
}

TypeEnsembleCardinal TypeEnsembleCardinal::Union(const TypeEnsembleCardinal& a,
                                                 const TypeEnsembleCardinal& b) {
    TypeEnsembleCardinal resultat;
    // Sized for the case with no common values; the count then comes from how far the merge wrote:
    // 1,3 with 3,4 writes 1,3,4 into 4 slots.
    resultat.FItems.resize(qsizetype(a.FCount) + b.FCount);
    quint32* sortie = resultat.FItems.data();
    const quint32* ia = a.FItems.constData();
    const quint32* fa = ia + a.FCount;
    const quint32* ib = b.FItems.constData();
    const quint32* fb = ib + b.FCount;
    while (ia != fa && ib != fb) {
        if (*ia < *ib) {
            *sortie++ = *ia++;
        } else if (*ib < *ia) {
            *sortie++ = *ib++;
        } else {
            *sortie++ = *ia++;
            ++ib;
        }
    }
    sortie = std::copy(ia, fa, sortie);
    sortie = std::copy(ib, fb, sortie);
    resultat.FCount = qint32(sortie - resultat.FItems.constData());
    return resultat;
}
