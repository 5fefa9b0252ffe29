/*
 * Ends a base-wide transaction: each table is ended first, in order, then the singletons, and only
 * then does Abandonner forget both.
 */
#include "Donnees/Base/TransactionBaseXi.h"

#include <utility>

void TypeTransactionXi::Commit() {
    // std::exchange clears Table before the call, so a second Commit or Rollback on the same part
    // does nothing.
    if (TXi_* table = std::exchange(Table, nullptr)) table->Commit();
}

void TypeTransactionXi::Rollback() {
    if (TXi_* table = std::exchange(Table, nullptr)) table->Rollback();
}

void TypeTransactionBaseXi::Commit() {
    for (auto& t : Tables) t.Commit();
    if (Singletons) Singletons->Commit();
    Abandonner();
}

void TypeTransactionBaseXi::Rollback() {
    for (auto& t : Tables) t.Rollback();
    if (Singletons) Singletons->Rollback();
    Abandonner();
}

void TypeTransactionBaseXi::Abandonner() {
    Tables.clear();
    Singletons = nullptr;
}
