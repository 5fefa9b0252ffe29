#pragma once
// A transactional set of unsigned 32-bit numbers, kept in increasing order
// without duplicates.

#include "Objets/Collections/CollectionTransactionnelle.h"

#include <algorithm>

class TEnsemble_Transactionnel : public TCollection_Transactionnelle<quint32> {
public:
    // True when the value was new (inserted at its place).
    bool Add(quint32 valeur);
    bool Contains(quint32 valeur) const {
        qint32 position;
        return Chercher(valeur, position);
    }
    // The value's position; -(Count + 1) when absent, whatever the value.
    qint32 Find(quint32 valeur) const {
        qint32 position;
        return Chercher(valeur, position) ? position : -(FCount + 1);
    }
    // True when the value was present (deleted).
    bool Remove(quint32 valeur);
    // Empties the set (Clear), then takes increasing values, a value equal to
    // its predecessor once. A value below its predecessor raises ERangeError
    // and leaves the set empty.
    void AssignSorted(std::span<const quint32> valeurs);

private:
    // Binary search: true and the value's position, or false and the position
    // where it would be inserted.
    bool Chercher(quint32 valeur, qint32& position) const {
        const quint32* debut = Elements();
        const quint32* trouve = std::lower_bound(debut, debut + FCount, valeur);
        position = qint32(trouve - debut);
        return position < FCount && *trouve == valeur;
    }
};
