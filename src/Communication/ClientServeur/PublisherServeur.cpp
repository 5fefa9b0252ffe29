/*
 * Maps server events to their names and back through one table. A notification publishes under a
 * topic list holding just the event's name, or its number when the event has no entry.
 */
#include "Communication/ClientServeur/PublisherServeur.h"

#include <iterator>

namespace {

// One row of the lookup table: an event and its name, which is the enumerator's own text.
struct TNomEvenement {
    TypeEvenementServeur Evenement;
    const char* Nom;
};

// Both lookups scan this table in order. The enum has no value 4, so no row has it.
constexpr TNomEvenement kNoms[] = {
    {ES_OnRefusActivation, "ES_OnRefusActivation"},
    {ES_QueryDesactivation, "ES_QueryDesactivation"},
    {ES_OnChangementActivationTcp, "ES_OnChangementActivationTcp"},
    {ES_OnChangementsBasesUtilisateurs, "ES_OnChangementsBasesUtilisateurs"},
    {ES_OnChangementModeExclusif, "ES_OnChangementModeExclusif"},
    {ES_OnAvantExecutionRequete, "ES_OnAvantExecutionRequete"},
    {ES_OnApresExecutionRequete, "ES_OnApresExecutionRequete"},
    {ES_OnErreurSocketTCP, "ES_OnErreurSocketTCP"},
    {ES_OnChangementClientsPresents, "ES_OnChangementClientsPresents"},
    {ES_OnChangementClientsConnectes, "ES_OnChangementClientsConnectes"},
    {ES_OnChangementClientsAContacter, "ES_OnChangementClientsAContacter"},
    {ES_OnChargementBase, "ES_OnChargementBase"},
};

}  // namespace

// An event without a row gets its decimal value, so 4 gives the topic "4".
QStringList TPublisherServeur::EvenementServeur(TypeEvenementServeur evenement) {
    for (const TNomEvenement& n : kNoms)
        if (n.Evenement == evenement) return {QString::fromLatin1(n.Nom)};
    return {QString::number(quint8(evenement))};
}

void TPublisherServeur::NotifierEvenementServeur(TypeEvenementServeur evenement, void* argument) {
    Notifier(EvenementServeur(evenement), argument);
}

// The match is exact and case-sensitive. On failure, evenement is left untouched.
bool TPublisherServeur::QuelEvenementServeur(const QString& nom, TypeEvenementServeur& evenement) {
    for (const TNomEvenement& n : kNoms)
        if (nom == QLatin1String(n.Nom)) {
            evenement = n.Evenement;
            return true;
        }
    return false;
}
