#pragma once
// What the network database reaches inside a record-table base.

#include "Donnees/Base/BaseXi.h"
#include "Donnees/Base/TransactionBaseXi.h"

class TSetupBaseXi {
public:
    TSetupBaseXi() = delete;

    // The base's DefinirProxies, only when the list changes.
    static void DefinirProxies(TBaseXi& base, TListeProxiesServicesInvocables* proxies);
    // Borrowed; nil before the network database lets the base go.
    static void DefinirPartenaire(TBaseXi& base, IBaseTrans* partenaire);
    // One level asked of every table, kept in table order, and one of the
    // base's singletons: the record's Commit or Rollback ends both.
    static void InitTransaction(TBaseXi& base, TypeTransactionBaseXi& transaction);
};
