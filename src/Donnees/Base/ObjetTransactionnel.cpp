/*
 * Keeps each transactional object's open levels as a count plus a chain of saved copies; each copy
 * counts the outer levels that have no copy of their own. The collection passes each transaction
 * call to every singleton, in the map's key order.
 */
#include "Donnees/Base/ObjetTransactionnel.h"

TObjetTransactionnel::~TObjetTransactionnel() {
    try {
        // Unlinks one copy at a time and takes over its older copies before releasing it, so the
        // chain is walked without recursion.
        while (FBackup) {
            Possede<TObjetTransactionnel> copie = std::move(FBackup);
            FBackup = std::move(copie->FBackup);
            Liberer(std::move(copie));
        }
    } catch (...) {
        // A copy that fails to let go is still released.
    }
}

void TObjetTransactionnel::Liberer(Possede<TObjetTransactionnel> copie) {
    // With its count zeroed and its chain taken, the copy is out of any transaction when
    // LibererCopie runs.
    copie->FNbDemandesTransactions = 0;
    copie->LibererCopie();
}

void TObjetTransactionnel::SauverCopie(Possede<TObjetTransactionnel> copie) {
    if (!copie || FNbDemandesTransactions <= 0) return;
    // Example: three levels opened, then a change. The copy keeps 2 for the outer levels and this
    // object keeps 0, so NiveauTransaction still gives 0 + 2 + 1 = 3.
    copie->FNbDemandesTransactions = FNbDemandesTransactions - 1;
    copie->FBackup = std::move(FBackup);
    FBackup = std::move(copie);
    FNbDemandesTransactions = 0;
}

void TObjetTransactionnel::Commit() {
    // A level without a copy has nothing to merge.
    if (FNbDemandesTransactions > 0) {
        --FNbDemandesTransactions;
        return;
    }
    if (!FBackup) return;
    if (FBackup->FNbDemandesTransactions > 0) {
        // The copy now stands for the level outside.
        --FBackup->FNbDemandesTransactions;
        return;
    }
    // The copy's level ends, and the current fields stand for the level outside, whose copy, if
    // any, comes next in the chain.
    Possede<TObjetTransactionnel> copie = std::move(FBackup);
    FBackup = std::move(copie->FBackup);
    Liberer(std::move(copie));
}

void TObjetTransactionnel::Rollback() {
    if (FNbDemandesTransactions > 0) {
        --FNbDemandesTransactions;
        return;
    }
    // Nothing was saved, so the descendant resets itself instead of restoring.
    if (!FBackup) {
        Reinitialiser();
        return;
    }
    CopierDepuis(*FBackup);
    Possede<TObjetTransactionnel> copie = std::move(FBackup);
    // The outer levels the copy counted become this object's again, still uncopied.
    FNbDemandesTransactions = copie->FNbDemandesTransactions;
    FBackup = std::move(copie->FBackup);
    Liberer(std::move(copie));
}

qint32 TObjetTransactionnel::NiveauTransaction() const {
    qint32 niveau = FNbDemandesTransactions;
    // Each copy adds one for the level it was saved for.
    for (const TObjetTransactionnel* c = FBackup.get(); c; c = c->FBackup.get())
        niveau += c->FNbDemandesTransactions + 1;
    return niveau;
}

TObjetTransactionnel* TCollectionSingletonsTransactionnels::Singleton(const std::type_info& classe) const {
    auto it = FSingletons.find(std::type_index(classe));
    return it == FSingletons.end() ? nullptr : it->second.get();
}

void TCollectionSingletonsTransactionnels::Initialiser() {
    for (auto& [classe, s] : FSingletons) s->Initialiser();
}

void TCollectionSingletonsTransactionnels::InitTransaction() {
    for (auto& [classe, s] : FSingletons) s->InitTransaction();
}

void TCollectionSingletonsTransactionnels::Commit() {
    for (auto& [classe, s] : FSingletons) s->Commit();
}

void TCollectionSingletonsTransactionnels::Rollback() {
    for (auto& [classe, s] : FSingletons) s->Rollback();
}
