#include "Objets/Collections/CollectionJournalisee.h"

#include "Plateforme/Rtl/Exceptions.h"

namespace {

[[noreturn]] void ErreurHorsTransaction() {
    throw EListError(QStringLiteral("Aucune transaction en cours"));
}

}  // namespace

void TCollectionJournalisee_::InitTrans() {
    if (FJournal) {
        FJournal->InitNewTrans();
        return;
    }
    auto journal = std::make_unique<TJournalRollback>();
    journal->InitNewTrans();
    FJournal = std::move(journal);
}

void TCollectionJournalisee_::Commit() {
    if (!FJournal) ErreurHorsTransaction();
    if (FJournal->NbTrans() == 1) {
        FJournal.reset();  // every note is forgotten
        return;
    }
    TJournalRollback::TTransaction& transaction = FJournal->TransactionCourante();
    if (TOpRollback* backup = transaction.FullBackup) {
        TJournalRollback::TTransaction& englobante = FJournal->TransactionEnglobante();
        if (!englobante.FullBackup)
            englobante.FullBackup = backup;
        else
            FJournal->LibererSauvegarde(backup);  // the older backup restores further back
        transaction.FullBackup = nullptr;
    }
    // The transaction's notes stay in the chain: they now belong to the
    // enclosing one.
    FJournal->TerminerTransaction();
}

void TCollectionJournalisee_::Rollback() {
    if (!FJournal) ErreurHorsTransaction();
    TJournalRollback& journal = *FJournal;
    journal.PurgerJusquASauvegarde();
    TJournalRollback::TTransaction& transaction = journal.TransactionCourante();
    // Each note leaves the chain once undone: should an undo fail for want of
    // memory, the transaction stays open with what is left to undo.
    while (journal.Op() != transaction.PrevOp) {
        TOpRollback* op = journal.Op();
        if (op->Genre == TypeGenreRollback::opRestore) {
            transaction.FullBackup = nullptr;
            const qint32 count = op->Position;
            RestaurerSauvegarde(journal.ReprendreSauvegarde(op), count);
        } else {
            AnnulerOperation(op->Genre, op->Position, op->Valeur);
        }
        journal.RetirerOperation(op);
    }
    if (journal.NbTrans() == 1)
        FJournal.reset();
    else
        journal.TerminerTransaction();
}

