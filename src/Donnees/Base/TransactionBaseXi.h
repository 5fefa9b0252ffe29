#pragma once
// A transaction over a whole base, opened by TSetupBaseXi::InitTransaction:
// one level asked of every table, in table order, and one of the base's
// singletons. It is the only way a level spans a whole base.
// Each table's part ends once: it is forgotten after its commit or rollback.

#include "Donnees/Base/ObjetTransactionnel.h"
#include "Donnees/Tables/Xi.h"

#include <vector>

struct TypeTransactionXi {
    TXi_* Table = nullptr;  // borrowed; nil once ended

    void Commit();
    void Rollback();
};

struct TypeTransactionBaseXi {
    TCollectionSingletonsTransactionnels* Singletons = nullptr;  // borrowed
    std::vector<TypeTransactionXi> Tables;                         // in table order

    // Every table in order, then every singleton; then nothing is left.
    void Commit();
    void Rollback();
    // Forgets both without ending anything.
    void Abandonner();
};
