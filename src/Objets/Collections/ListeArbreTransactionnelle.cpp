/*
 * Implements the tree list's changes. Each change checks its index, notes its inverse in the
 * journal, then changes the tree. Emptying copies the tree into a malloc'ed array for the journal.
 * Undoing replays the noted operations on the tree, or reloads the tree from a backup array.
 */
#include "Objets/Collections/ListeArbreTransactionnelle.h"

#include "Objets/Collections/CollectionTransactionnelle.h"

#include <cstdlib>
#include <memory>
#include <new>

void TListeArbre_Transactionnelle::VerifierIndice(qint32 index) const {
    if (index < 0 || index >= Count()) DetailCollections::ErreurIndice(index);
}

void TListeArbre_Transactionnelle::Insert(qint32 index, quint32 valeur) {
    if (index < 0 || index > Count()) DetailCollections::ErreurIndice(index);
    // An insertion at an index is undone by a deletion at that same index.
    Noter(TypeGenreRollback::opDel, index, valeur);
    FArbre.Inserer(index, valeur);
}

quint32 TListeArbre_Transactionnelle::Delete(qint32 index) {
    VerifierIndice(index);
    Noter(TypeGenreRollback::opInsert, index, FArbre.At(index));
    return FArbre.Retirer(index);
}

void TListeArbre_Transactionnelle::MovePos(qint32 de, qint32 vers) {
    VerifierIndice(de);
    VerifierIndice(vers);
    if (de == vers) return;
    // Undone as Deplacer(vers, de): the element now at vers goes back to de.
    Noter(TypeGenreRollback::opMove, vers, quint64(de));
    // Removing first shifts the later elements down, so inserting at vers leaves the element
    // exactly there: moving 0 to 2 on a,b,c gives b,c,a.
    Deplacer(de, vers);
}

void TListeArbre_Transactionnelle::Clear() {
    // A transaction that has its backup notes nothing more.
    if (FJournal && !FJournal->TransactionCourante().FullBackup) {
        const qint32 n = Count();
        // At least one slot is allocated, so an empty list still hands over a non-null array.
        auto* tableau = static_cast<quint32*>(std::malloc(size_t(n > 0 ? n : 1) * sizeof(quint32)));
        if (!tableau) throw std::bad_alloc();
        FArbre.Copier(tableau);
        FJournal->AjouterSauvegardeComplete(n, tableau);
    }
    FArbre.Vider();
}

void TListeArbre_Transactionnelle::Assign(std::span<const quint32> valeurs) {
    Clear();
    FArbre.Assigner(valeurs);
}

QList<quint32> TListeArbre_Transactionnelle::Items() const {
    QList<quint32> items(Count());
    if (!items.isEmpty()) FArbre.Copier(items.data());
    return items;
}

void TListeArbre_Transactionnelle::AnnulerOperation(TypeGenreRollback genre, qint32 position, quint64 valeur) {
    switch (genre) {
        case TypeGenreRollback::opInsert:
            FArbre.Inserer(position, quint32(valeur));
            break;
        case TypeGenreRollback::opDel:
            FArbre.Retirer(position);
            break;
        case TypeGenreRollback::opMove:
            Deplacer(position, qint32(valeur));
            break;
        case TypeGenreRollback::opSet:
            FArbre.Remplacer(position, quint32(valeur));
            break;
        case TypeGenreRollback::opRestore:
            break;  // the journal's own
    }
}

void TListeArbre_Transactionnelle::RestaurerSauvegarde(void* tableau, qint32 count) {
    // The backup array is owned here and is freed when this returns or when Assigner throws.
    const std::unique_ptr<void, decltype(&std::free)> possede(tableau, &std::free);
    FArbre.Assigner({static_cast<const quint32*>(tableau), size_t(count)});
}
