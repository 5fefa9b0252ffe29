/*
 * Implements search, removal of every match and bulk assignment for the Cardinal transactional
 * list, on the element array reached through Elements() and the count FCount.
 */
#include "Objets/Collections/ListeTransactionnelle.h"

#include <algorithm>

bool TListe_Transactionnelle::Contains(quint32 valeur) const {
    const quint32* e = Elements();
    return FCount > 0 && std::find(e, e + FCount, valeur) != e + FCount;
}

qint32 TListe_Transactionnelle::RemoveAll(quint32 valeur) {
    qint32 retires = 0;
    // Walking from the end means deleting at i shifts only the elements already checked.
    for (qint32 i = FCount - 1; i >= 0; --i) {
        if (Elements()[i] != valeur) continue;
        Delete(i);
        ++retires;
    }
    return retires;
}

void TListe_Transactionnelle::Assign(std::span<const quint32> valeurs) {
    const qint32 n = qint32(valeurs.size());
    quint32* e = PreparerAffectation(n);
    if (n > 0) std::copy(valeurs.begin(), valeurs.end(), e);
    // The count is set only after the copy; an empty span leaves the count at 0.
    FCount = n;
}
