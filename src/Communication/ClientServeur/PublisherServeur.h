#pragma once
// The events of a server component, published under topics of one word: the
// event's name.

#include "Objets/Publication/Publisher.h"

enum TypeEvenementServeur : quint8 {
    ES_OnRefusActivation = 0,
    ES_QueryDesactivation = 1,
    ES_OnChangementActivationTcp = 2,
    ES_OnChangementsBasesUtilisateurs = 3,
    ES_OnChangementModeExclusif = 5,
    ES_OnAvantExecutionRequete = 6,
    ES_OnApresExecutionRequete = 7,
    ES_OnErreurSocketTCP = 8,
    ES_OnChangementClientsPresents = 9,
    ES_OnChangementClientsConnectes = 10,
    ES_OnChangementClientsAContacter = 11,
    ES_OnChargementBase = 12,
};

class TPublisherServeur : public TPublisher {
    ORVO_CLASSE(TPublisherServeur, TPublisher)

public:
    static QStringList EvenementServeur(TypeEvenementServeur evenement);
    void NotifierEvenementServeur(TypeEvenementServeur evenement, void* argument);
    // False when no event has that name.
    static bool QuelEvenementServeur(const QString& nom, TypeEvenementServeur& evenement);
};
