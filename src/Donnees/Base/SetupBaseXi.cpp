#include "Donnees/Base/SetupBaseXi.h"

// Gives a base its proxies and transaction partner, and opens a transaction over its tables and
// singletons.
void TSetupBaseXi::DefinirProxies(TBaseXi& base, TListeProxiesServicesInvocables* proxies) {
    if (base.Proxies() != proxies) base.DefinirProxies(proxies);
}

void TSetupBaseXi::DefinirPartenaire(TBaseXi& base, IBaseTrans* partenaire) { base.FPartenaire = partenaire; }

void TSetupBaseXi::InitTransaction(TBaseXi& base, TypeTransactionBaseXi& transaction) {
    transaction.Tables.clear();
    // The earlier list is dropped, then one entry per table, in table order, from that table's
    // InitTrans.
    for (qint32 i = 0; i < base.NombreTables(); ++i) transaction.Tables.push_back({&base.TableNumero(i).InitTrans()});
    transaction.Singletons = &base.Singletons();
    transaction.Singletons->InitTransaction();
}
