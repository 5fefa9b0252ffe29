/*
 * Builds a table event's path and counts publication requests per table. An event is sent only
 * outside a simulation and when its table or every table has a request.
 */
#include "Donnees/Base/PublisherBaseXi.h"

#include "Donnees/Base/BaseXi.h"

QStringList TPublisherBaseXi::EvenementXi(const TXiClientServeur_* table, TypeOperation operation, quint32 numero) {
    QStringList chemin{cMotXics};
    if (table) chemin.append(table->ClassName());
    // Example: a table event with cNotifGenerique and article 0 gets only the base word and the
    // class name; article 12 adds the operation's word and "12".
    if (operation != cNotifGenerique || numero != 0) {
        chemin.append(MotOperation(operation));
        if (numero != 0) chemin.append(QString::number(numero));
    }
    return chemin;
}

void TPublisherBaseXi::DemanderPublication(const TXiClientServeur_* table, bool demander) {
    if (demander) {
        ++FTablesPubliees[table];
        return;
    }
    auto it = FTablesPubliees.find(table);
    // The entry goes at its last request, so a present key always means at least one request
    // pending.
    if (it != FTablesPubliees.end() && --it->second <= 0) FTablesPubliees.erase(it);
}

void TPublisherBaseXi::Publier(const TXiClientServeur_* table, TypeOperation operation, quint32 numero,
                               void* donnees) {
    if (IBaseTrans* partenaire = FBase.Partenaire(); partenaire && partenaire->EnSimulation()) return;
    if (!FTablesPubliees.contains(table) && !FTablesPubliees.contains(nullptr)) return;
    Notifier(EvenementXi(table, operation, numero), donnees);
}
