#pragma once
// A transactional set of unsigned 32-bit numbers, kept in increasing order
// without duplicates, in a counted tree: adding, removing and finding a
// value, or reading at a position, cost O(log n) (TEnsemble_Transactionnel
// moves the array after the value).

#include "Objets/Collections/ListeArbreTransactionnelle.h"

class TEnsembleArbre_Transactionnel : private TListeArbre_Transactionnelle {
public:
    using TListeArbre_Transactionnelle::Clear;
    using TListeArbre_Transactionnelle::Commit;
    using TListeArbre_Transactionnelle::Count;
    using TListeArbre_Transactionnelle::Delete;
    using TListeArbre_Transactionnelle::GetItemDirect;
    using TListeArbre_Transactionnelle::InitTrans;
    using TListeArbre_Transactionnelle::Items;
    using TListeArbre_Transactionnelle::NbTransactions;
    using TListeArbre_Transactionnelle::PremierNonDessous;
    using TListeArbre_Transactionnelle::Rollback;

    // True when the value was new (inserted at its place).
    bool Add(quint32 valeur);
    bool Contains(quint32 valeur) const {
        qint32 position;
        return Chercher(valeur, position);
    }
    // The value's position; -(Count + 1) when absent, whatever the value.
    qint32 Find(quint32 valeur) const {
        qint32 position;
        return Chercher(valeur, position) ? position : -(Count() + 1);
    }
    // True when the value was present (deleted).
    bool Remove(quint32 valeur);
    // How many values lie below the value: its position, or where it would go.
    qint32 NombreAuDessous(quint32 valeur) const {
        return PremierNonDessous([valeur](quint32 v, qint32) { return v < valeur; });
    }
    // Empties the set (Clear), then takes increasing values, a value equal to
    // its predecessor once. A value below its predecessor raises ERangeError
    // and leaves the set empty.
    void AssignSorted(std::span<const quint32> valeurs);

private:
    bool Chercher(quint32 valeur, qint32& position) const {
        position = NombreAuDessous(valeur);
        return position < Count() && GetItemDirect(position) == valeur;
    }
};
