#pragma once
// A sorted set of unsigned 32-bit numbers without duplicates, in a growable
// array whose length is the capacity. Copies share the array until one of
// them changes it (QList's own copy on write).
// Positions are 0-based; a negative position counts from the end (-1 is the
// last element).

#include <QList>

class TypeEnsembleCardinal {
public:
    // Walks the elements as they were when the iterator was made.
    class TIterateurFwd {
    public:
        bool HasNext() const { return FIndexCourant != FLimIndex; }
        // The element at the current position, then advances; past the end
        // raises ERangeError.
        quint32 Next();

    private:
        friend class TypeEnsembleCardinal;
        TIterateurFwd(const QList<quint32>& items, qint32 limite)
            : FItems(items), FLimIndex(limite) {}

        QList<quint32> FItems;
        qint32 FLimIndex = 0;
        qint32 FIndexCourant = 0;
    };

    // Inserts the value unless present; true when it was added.
    bool Ajouter(quint32 valeur);
    // Removes the value when present; true when it was.
    bool Supprimer(quint32 valeur);
    bool Contient(quint32 valeur) const;

    // Binary search. Found: true and its position; not found: false and the
    // position where it would be inserted. ChercherDepuis starts at the first
    // position given.
    bool Chercher(quint32 valeur, qint32& position) const;
    bool ChercherDepuis(quint32 valeur, qint32& position, qint32 premier) const;

    // Outside the set raises ERangeError.
    quint32 GetItem(qint32 position) const;
    qint32 Count() const { return FCount; }
    qint32 Capacite() const { return qint32(FItems.size()); }

    // Low-level moves under the operations above; they keep no order. A
    // position or range outside the set raises ERangeError (InsererA also
    // accepts Count, the end).
    quint32 SupprimerA(qint32 position);
    void InsererA(qint32 position, quint32 valeur);
    void SupprimerPlage(qint32 position, qint32 nombre);

    // Count 0, capacity kept.
    void Vider();
    // Count 0, array released.
    void Reinitialiser();

    // Every element of A and B once; the capacity is Count(A) + Count(B).
    static TypeEnsembleCardinal Union(const TypeEnsembleCardinal& a, const TypeEnsembleCardinal& b);

    TIterateurFwd GetIterateurFwd() const { return TIterateurFwd(FItems, FCount); }

    // Gives this set its own array when the array is shared.
    void RendreUnique() { FItems.detach(); }

private:
    qint32 Normaliser(qint32 position) const { return position < 0 ? position + FCount : position; }

    qint32 FCount = 0;
    QList<quint32> FItems;  // the first FCount entries, strictly increasing
};
