#pragma once
// An unordered transactional list of unsigned 32-bit numbers.

#include "Objets/Collections/CollectionTransactionnelle.h"

class TListe_Transactionnelle : public TCollection_Transactionnelle<quint32> {
public:
    void Append(quint32 valeur) { InsererA(FCount, valeur); }
    void Insert(qint32 index, quint32 valeur) { InsererA(index, valeur); }
    void MovePos(qint32 de, qint32 vers) { DeplacerA(de, vers); }
    // Linear search.
    bool Contains(quint32 valeur) const;
    // Deletes every occurrence, from the last; answers how many.
    qint32 RemoveAll(quint32 valeur);
    // Empties the list (Clear), then takes the values in order.
    void Assign(std::span<const quint32> valeurs);
};
