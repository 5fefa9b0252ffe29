/*
 * Manages the journal's stack of transactions and its full backups. Ending a transaction frees its
 * backup array if that backup still holds one. A second emptying within the same transaction
 * discards its array, and purging drops the operations noted after a backup. FNbBackups counts the
 * backups that still hold an array, so destruction can assert that none is left.
 */
#include "Objets/Collections/JournalRollback.h"

#include <cstdlib>

TJournalRollback::TJournalRollback() : FOps(qint32(sizeof(TOpRollback)), 3, qint32(alignof(TOpRollback))) {}

TJournalRollback::~TJournalRollback() {
    while (!FTransactions.isEmpty()) TerminerTransaction();
    Q_ASSERT_X(FNbBackups == 0, "~TJournalRollback", "sauvegarde complète hors de toute transaction");
}

void TJournalRollback::TerminerTransaction() {
    if (TOpRollback* backup = TransactionCourante().FullBackup) LibererSauvegarde(backup);
    FTransactions.removeLast();
}

void TJournalRollback::AjouterSauvegardeComplete(qint32 count, void* items) {
    TTransaction& transaction = TransactionCourante();
    if (transaction.FullBackup) {
        // The transaction's first backup already holds the state to restore, so this newer array
        // is not needed.
        std::free(items);
        return;
    }
    auto* op = static_cast<TOpRollback*>(FOps.AllouerElement());
    op->Next = FOp;
    op->Genre = TypeGenreRollback::opRestore;
    // In an opRestore, Position holds the element count; it becomes -1 once the array is released
    // or taken back.
    op->Position = count;
    op->Tableau = items;
    FOp = op;
    transaction.FullBackup = op;
    ++FNbBackups;
}

void TJournalRollback::PurgerJusquASauvegarde() {
    TOpRollback* backup = TransactionCourante().FullBackup;
    if (!backup) return;
    while (FOp != backup) {
        // Inner backups noted after it were released or taken over when
        // their transactions ended.
        Q_ASSERT(FOp->Genre != TypeGenreRollback::opRestore || FOp->Position < 0);
        RetirerOperation(FOp);
    }
}

bool TJournalRollback::LibererSauvegarde(TOpRollback* op) {
    if (op->Position < 0) return false;
    std::free(ReprendreSauvegarde(op));
    return true;
}

void* TJournalRollback::ReprendreSauvegarde(TOpRollback* op) {
    Q_ASSERT(op->Genre == TypeGenreRollback::opRestore && op->Position >= 0);
    void* tableau = op->Tableau;
    op->Tableau = nullptr;
    op->Position = -1;
    --FNbBackups;
    return tableau;
}
