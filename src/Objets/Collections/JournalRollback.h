#pragma once
// The undo journal of a transactional collection. While transactions are
// open, every change of the collection is noted as the operation that undoes
// it; the operations of all open transactions form one chain, newest first,
// and a transaction's own operations run from the newest down to (not
// including) the newest one when it began. Emptying the collection inside a
// transaction keeps the whole old array once (a full backup), after which
// that transaction notes nothing more.

#include "Objets/Collections/AllocateurParBloc.h"

#include <QVarLengthArray>

enum class TypeGenreRollback : quint8 {
    opInsert,   // an element was deleted: insert the value back at the position
    opDel,      // an element was inserted: delete at the position
    opMove,     // an element was moved from Valeur to Position: move it back
    opRestore,  // the collection was emptied: put the old array (Position elements) back
    opSet,      // an element was replaced: store the old value at the position
};

struct TOpRollback {
    TOpRollback* Next;  // the operation noted before
    TypeGenreRollback Genre;
    qint32 Position;  // -1 in a full backup whose array was released
    union {
        quint64 Valeur;   // the element's bytes
        void* Tableau;    // opRestore: the old array (malloc'ed), nullptr once released
    };
};

class TJournalRollback {
public:
    struct TTransaction {
        TOpRollback* PrevOp;      // the newest operation when the transaction began
        TOpRollback* FullBackup;  // its opRestore, nullptr when not emptied within it
    };

    TJournalRollback();
    // Closes every open transaction (releasing the arrays of full backups),
    // then frees the operations.
    ~TJournalRollback();
    TJournalRollback(const TJournalRollback&) = delete;
    TJournalRollback& operator=(const TJournalRollback&) = delete;

    void InitNewTrans() { FTransactions.append({FOp, nullptr}); }
    // Closes the current transaction, releasing the array of its full backup
    // when it still holds one.
    void TerminerTransaction();

    // Notes an operation unless the current transaction has a full backup.
    void AjouterOperation(TypeGenreRollback genre, qint32 position, quint64 valeur) {
        if (TransactionCourante().FullBackup) return;
        auto* op = static_cast<TOpRollback*>(FOps.AllouerElement());
        op->Next = FOp;
        op->Genre = genre;
        op->Position = position;
        op->Valeur = valeur;
        FOp = op;
    }
    // The collection is being emptied: the journal takes its array (count
    // elements) as the current transaction's full backup, or frees it when
    // the transaction has one already.
    void AjouterSauvegardeComplete(qint32 count, void* items);
    // Gives back, without undoing them, the operations noted after the
    // current transaction's full backup, which becomes the newest operation.
    void PurgerJusquASauvegarde();
    // Frees the array of a full backup; false when it was released already.
    bool LibererSauvegarde(TOpRollback* op);
    // Takes the array back from a full backup, which is then released.
    void* ReprendreSauvegarde(TOpRollback* op);
    // Gives back the newest operation (already undone).
    void RetirerOperation(TOpRollback* op) {
        Q_ASSERT(op == FOp);
        FOp = op->Next;
        FOps.LibererElement(op);
    }

    TTransaction& TransactionCourante() { return FTransactions.last(); }
    // The transaction enclosing the current one.
    TTransaction& TransactionEnglobante() { return FTransactions[FTransactions.size() - 2]; }
    TOpRollback* Op() const { return FOp; }
    qint32 NbTrans() const { return qint32(FTransactions.size()); }
    qint32 NbOperations() const { return FOps.NbElemsAlloues(); }

private:
    TAllocateurParBloc FOps;
    TOpRollback* FOp = nullptr;
    qint32 FNbBackups = 0;  // full backups that still hold an array
    QVarLengthArray<TTransaction, 4> FTransactions;  // innermost last
};
