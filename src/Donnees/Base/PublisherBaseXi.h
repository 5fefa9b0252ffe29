#pragma once
// The publisher of a record-table base's table events, on the paths
//     "XICS" [, table class name [, operation's word [, article]]]
// (the class name only for a table's event; the operation's word when it is
// not cNotifGenerique or the article is not 0; the article in decimal when
// not 0). Only the tables asked for publish; nothing is published while the
// base's transaction partner simulates.

#include "Objets/Publication/ParametresBase.h"

#include <map>

class TBaseXi;
class TXiClientServeur_;

class TPublisherBaseXi : public TPublisherParametresBase {
    ORVO_CLASSE(TPublisherBaseXi, TPublisherParametresBase)

public:
    // The base owns its publisher.
    explicit TPublisherBaseXi(const TBaseXi& base) : FBase(base) {}

    static QStringList EvenementXi(const TXiClientServeur_* table, TypeOperation operation, quint32 numero);
    // Asks for (or counts off one request for) the events of that table;
    // nullptr stands for every table. Requests nest.
    void DemanderPublication(const TXiClientServeur_* table, bool demander);
    // Nothing unless the table or every table was asked for, nor while the
    // base's transaction partner simulates.
    void Publier(const TXiClientServeur_* table, TypeOperation operation, quint32 numero, void* donnees);

    bool NotificationsBloquees() override { return GetBlocageApi(); }

private:
    const TBaseXi& FBase;
    std::map<const TXiClientServeur_*, qint32> FTablesPubliees;  // requests pending per table
};
