#pragma once
// Arrays of small values (4-byte numbers, pointers) that take part in nested
// transactions. While a transaction is open, every change is noted in an undo
// journal; Commit forgets the notes of the innermost transaction (or hands
// them to the enclosing one) and Rollback undoes them, newest first. Outside
// any transaction there is no journal and a change costs nothing more than
// the array move.
//
// Every change checks its positions (EListError): a note made with a bad
// position would corrupt the array when undone.

#include "Objets/Collections/CollectionJournalisee.h"

#include <QList>

#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

namespace DetailCollections {
// The array resized to capacite elements of taille bytes (freed at 0).
void* Reallouer(void* items, qint32 capacite, qint32 taille);
// The capacity after c when full: c + c div 2 + 1.
qint32 CapaciteSuivante(qint32 capacite);
[[noreturn]] void ErreurIndice(qint64 index);
}  // namespace DetailCollections

// The array and its transactions, whatever the element type.
class TCollection_Transactionnelle_ : public TCollectionJournalisee_ {
public:
    // Empties the collection. Inside a transaction the journal keeps the old
    // array whole (once per transaction) and the collection starts again
    // without one; outside, the array is kept for reuse.
    void Clear();

    qint32 Count() const { return FCount; }
    qint32 Capacity() const { return FCapacity; }

protected:
    TCollection_Transactionnelle_() = default;
    ~TCollection_Transactionnelle_();

    void RestaurerSauvegarde(void* tableau, qint32 count) final;

    void* FItems = nullptr;  // FCapacity elements (malloc'ed), nullptr before the first insertion
    qint32 FCount = 0;
    qint32 FCapacity = 0;
};

template <class T>
class TCollection_Transactionnelle : public TCollection_Transactionnelle_ {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T> &&
                      sizeof(T) <= sizeof(quint64),
                  "elements are moved as raw bytes and noted in a journal slot of 8 bytes");

public:
    // Walks by position, reading the collection at each step.
    class TypeEnumerateur {
    public:
        struct Fin {};
        T operator*() const { return FColl->GetItemDirect(FPos); }
        TypeEnumerateur& operator++() {
            ++FPos;
            return *this;
        }
        bool operator!=(Fin) const { return FPos < FColl->Count(); }

    private:
        friend class TCollection_Transactionnelle;
        explicit TypeEnumerateur(const TCollection_Transactionnelle* coll) : FColl(coll) {}
        const TCollection_Transactionnelle* FColl;
        qint32 FPos = 0;
    };

    // index in 0..Count.
    void InsererA(qint32 index, T valeur) {
        if (index < 0 || index > FCount) DetailCollections::ErreurIndice(index);
        AssurerPlace();
        Noter(TypeGenreRollback::opDel, index, Brut(valeur));
        InsererSansNote(index, valeur);
    }
    // The element removed; index in 0..Count - 1.
    T Delete(qint32 index) {
        VerifierIndice(index);
        Noter(TypeGenreRollback::opInsert, index, Brut(Elements()[index]));
        return SupprimerSansNote(index);
    }
    void DeplacerA(qint32 de, qint32 vers) {
        VerifierIndice(de);
        VerifierIndice(vers);
        if (de == vers) return;
        Noter(TypeGenreRollback::opMove, vers, quint64(de));
        DeplacerSansNote(de, vers);
    }

    QList<T> Items() const { return QList<T>(Elements(), Elements() + FCount); }
    // Unchecked (asserted in checking builds).
    T GetItemDirect(qint32 index) const {
        Q_ASSERT(index >= 0 && index < FCount);
        return Elements()[index];
    }
    // Sets the capacity; a smaller length first deletes the elements beyond
    // it, as noted deletions.
    void Grow(qint32 longueur) {
        if (longueur < 0) DetailCollections::ErreurIndice(longueur);
        while (FCount > longueur) Delete(FCount - 1);
        FItems = DetailCollections::Reallouer(FItems, longueur, qint32(sizeof(T)));
        FCapacity = longueur;
    }
    // Same count and the same bytes.
    bool IsEqual(std::span<const T> valeurs) const {
        return qsizetype(valeurs.size()) == FCount &&
               (FCount == 0 || std::memcmp(valeurs.data(), Elements(), size_t(FCount) * sizeof(T)) == 0);
    }

    TypeEnumerateur begin() const { return TypeEnumerateur(this); }
    typename TypeEnumerateur::Fin end() const { return {}; }

protected:
    // Stores a value over the element at index; the old one is answered and
    // noted (opSet). For collections whose slots are replaced in place.
    T Remplacer(qint32 index, T valeur) {
        VerifierIndice(index);
        const T ancien = Elements()[index];
        Noter(TypeGenreRollback::opSet, index, Brut(ancien));
        Elements()[index] = valeur;
        return ancien;
    }

    // Empties the collection (Clear) and makes room for n elements, which the
    // caller copies in before setting the count. The copy needs no note: the
    // full backup of Clear covers it.
    T* PreparerAffectation(qint32 n) {
        Clear();
        if (FCapacity < n) {
            FItems = DetailCollections::Reallouer(FItems, n + 20, qint32(sizeof(T)));
            FCapacity = n + 20;
        }
        return Elements();
    }

    T* Elements() const { return static_cast<T*>(FItems); }

    void AnnulerOperation(TypeGenreRollback genre, qint32 position, quint64 valeur) override {
        switch (genre) {
            case TypeGenreRollback::opInsert:
                AssurerPlace();
                InsererSansNote(position, Valeur(valeur));
                break;
            case TypeGenreRollback::opDel:
                SupprimerSansNote(position);
                break;
            case TypeGenreRollback::opMove:
                DeplacerSansNote(position, qint32(valeur));
                break;
            case TypeGenreRollback::opSet:
                Elements()[position] = Valeur(valeur);
                break;
            case TypeGenreRollback::opRestore:
                break;  // the journal's own
        }
    }

private:
    static quint64 Brut(T valeur) {
        quint64 brut = 0;
        std::memcpy(&brut, &valeur, sizeof valeur);
        return brut;
    }
    static T Valeur(quint64 brut) {
        T valeur;
        std::memcpy(&valeur, &brut, sizeof valeur);
        return valeur;
    }
    void VerifierIndice(qint32 index) const {
        if (index < 0 || index >= FCount) DetailCollections::ErreurIndice(index);
    }
    // Room for one more element: 20 for the first, then by half plus one.
    void AssurerPlace() {
        if (FCount < FCapacity) return;
        const qint32 capacite = FItems ? DetailCollections::CapaciteSuivante(FCapacity) : 20;
        FItems = DetailCollections::Reallouer(FItems, capacite, qint32(sizeof(T)));
        FCapacity = capacite;
    }
    void InsererSansNote(qint32 index, T valeur) {
        T* e = Elements();
        std::memmove(e + index + 1, e + index, size_t(FCount - index) * sizeof(T));
        e[index] = valeur;
        ++FCount;
    }
    T SupprimerSansNote(qint32 index) {
        T* e = Elements();
        const T valeur = e[index];
        --FCount;
        std::memmove(e + index, e + index + 1, size_t(FCount - index) * sizeof(T));
        std::memset(static_cast<void*>(e + FCount), 0, sizeof(T));
        return valeur;
    }
    void DeplacerSansNote(qint32 de, qint32 vers) {
        T* e = Elements();
        const T valeur = e[de];
        if (de < vers)
            std::memmove(e + de, e + de + 1, size_t(vers - de) * sizeof(T));
        else
            std::memmove(e + vers + 1, e + vers, size_t(de - vers) * sizeof(T));
        e[vers] = valeur;
    }
};
