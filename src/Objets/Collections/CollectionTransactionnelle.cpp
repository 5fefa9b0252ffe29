#include "Objets/Collections/CollectionTransactionnelle.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace DetailCollections {

void* Reallouer(void* items, qint32 capacite, qint32 taille) {
    if (capacite == 0) {
        std::free(items);
        return nullptr;
    }
    void* nouveau = std::realloc(items, size_t(capacite) * size_t(taille));
    if (!nouveau) throw std::bad_alloc();
    return nouveau;
}

qint32 CapaciteSuivante(qint32 capacite) {
    const qint64 suivante = qint64(capacite) + capacite / 2 + 1;
    if (suivante > std::numeric_limits<qint32>::max()) throw std::bad_alloc();
    return qint32(suivante);
}

void ErreurIndice(qint64 index) { throw EListError(MessagesRtl::IndiceHorsLimites(index)); }

}  // namespace DetailCollections

namespace {

[[noreturn]] void ErreurHorsTransaction() {
    throw EListError(QStringLiteral("Aucune transaction en cours"));
}

}  // namespace

TCollection_Transactionnelle_::~TCollection_Transactionnelle_() { std::free(FItems); }

void TCollection_Transactionnelle_::InitTrans() {
    if (FJournal) {
        FJournal->InitNewTrans();
        return;
    }
    auto journal = std::make_unique<TJournalRollback>();
    journal->InitNewTrans();
    FJournal = std::move(journal);
}

void TCollection_Transactionnelle_::Commit() {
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

void TCollection_Transactionnelle_::Rollback() {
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
            std::free(FItems);
            FItems = journal.ReprendreSauvegarde(op);
            FCount = count;
            FCapacity = count;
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

void TCollection_Transactionnelle_::Clear() {
    if (FJournal) {
        FJournal->AjouterSauvegardeComplete(FCount, FItems);
        FItems = nullptr;
        FCapacity = 0;
    }
    FCount = 0;
}
