#pragma once
// The nested transactions of a collection, whatever holds its elements: the
// undo journal, Commit and Rollback. A change notes the operation that undoes
// it at a position (Noter); Rollback hands the notes back newest first
// (AnnulerOperation) and, for an emptying noted as a full backup, the old
// elements as one malloc'ed array (RestaurerSauvegarde).

#include "Objets/Collections/JournalRollback.h"

#include <memory>

class TCollectionJournalisee_ {
public:
    TCollectionJournalisee_(const TCollectionJournalisee_&) = delete;
    TCollectionJournalisee_& operator=(const TCollectionJournalisee_&) = delete;

    // Opens a transaction, nested in the open ones.
    void InitTrans();
    // Close the innermost transaction; outside any transaction they raise
    // EListError.
    void Commit();
    void Rollback();
    // Open transactions; 0 when there is no journal.
    qint32 NbTransactions() const { return FJournal ? FJournal->NbTrans() : 0; }

protected:
    TCollectionJournalisee_() = default;
    ~TCollectionJournalisee_() = default;

    // Performs the undo action of one noted operation, noting nothing.
    virtual void AnnulerOperation(TypeGenreRollback genre, qint32 position, quint64 valeur) = 0;
    // Takes back the elements of a full backup: count elements, malloc'ed.
    virtual void RestaurerSauvegarde(void* tableau, qint32 count) = 0;

    void Noter(TypeGenreRollback genre, qint32 position, quint64 valeur) {
        if (FJournal) FJournal->AjouterOperation(genre, position, valeur);
    }

    std::unique_ptr<TJournalRollback> FJournal;  // nullptr outside any transaction
};
