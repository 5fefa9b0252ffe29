#pragma once
// The security report text (RapportSecurite.cpp writes it) read back as
// rows for the control panel: "IPPosteConnecte?<black-list>?PosteConnecteIdentifie?<...>?
// DateHeureSaturation?<saturations>?", sections as (name, value) pairs cut
// at "?". The black-list holds six ";" items per record (state, address,
// machine identifier, "hh:mm:ss", suspension count, points); the saturations
// one "dd/mm/yyyy hh:mm:ss" item each.
//
// A record that does not follow that form (a bad address, time or count, a
// record cut short) is left out and handed back as text, the others read
// on: the panel shows what it can and journals the rest.

#include "Plateforme/TypeInfo/DateTime.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TypePointeurAffichageDateHeureSaturation {
    TDateTime DateHeureSaturation;
};
ORVO_RECORD(TypePointeurAffichageDateHeureSaturation, ORVO_CHAMP(DateHeureSaturation))

struct TypePointeurAffichageIPPosteConnecte {
    TDateTime Heure;  // time of day of the record's last event
    quint32 IP_1 = 0;
    quint32 IP_2 = 0;
    quint32 IP_3 = 0;
    quint32 IP_4 = 0;
    QString IdentifiantMachine;  // empty for an address record
    bool EnBlackListe = false;
    quint32 NombreSuspension = 0;
    QString PointBlackList;  // kept, not shown
};
ORVO_RECORD(TypePointeurAffichageIPPosteConnecte, ORVO_CHAMP(Heure), ORVO_CHAMP(IP_1), ORVO_CHAMP(IP_2),
            ORVO_CHAMP(IP_3), ORVO_CHAMP(IP_4), ORVO_CHAMP(IdentifiantMachine), ORVO_CHAMP(EnBlackListe),
            ORVO_CHAMP(NombreSuspension), ORVO_CHAMP(PointBlackList))

struct TypeRapportSecurite {
    QList<TypePointeurAffichageDateHeureSaturation> Saturations;  // in the report's order
    QList<TypePointeurAffichageIPPosteConnecte> PostesConnectes;  // in the report's order
    QString PostesIdentifies;  // the identified-machine section, kept, not shown
    QStringList Rejets;        // each record left out, its items joined by ";"
};

TypeRapportSecurite DecoderRapportSecurite(const QString& rapport);

// The four octets joined by ".".
QString AdressePosteConnecte(const TypePointeurAffichageIPPosteConnecte& poste);
// The address as one number, first octet highest: numeric order is address order.
quint32 ValeurAdressePosteConnecte(const TypePointeurAffichageIPPosteConnecte& poste);
