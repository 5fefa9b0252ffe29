#pragma once
// The address items the security panel edits: ranges of each list, and the
// prohibitions of a kind of program from a list. One record per item, kept
// in the panel's table while it shows; the parameters text writes them back
// in list order, so that items of lists the panel does not show (server,
// web service) come back unchanged.

#include "Communication/ControleAcces/ParametreSecurite.h"
#include "Donnees/TablesTypees/XiTypee.h"

#include <QList>
#include <QString>

struct TypeEnregistrementParametreSecuriteClientServeur {
    QString IP1;  // first address of the range, normalised; empty for a prohibition
    QString IP2;  // last address
    quint32 TypeAdresse = 0;   // the list (a TypeParametreSecuriteClientServeur, 2 to 8)
    quint32 Interdiction = 0;  // ParametreSecuriteClientServeur_Aucune for a range; the program kind otherwise
};
ORVO_RECORD(TypeEnregistrementParametreSecuriteClientServeur, ORVO_CHAMP(IP1), ORVO_CHAMP(IP2),
            ORVO_CHAMP(TypeAdresse), ORVO_CHAMP(Interdiction))

class TXiEnregistrementParametreSecuriteClientServeur : public TXi<TypeEnregistrementParametreSecuriteClientServeur> {
    ORVO_CLASSE(TXiEnregistrementParametreSecuriteClientServeur, TXi<TypeEnregistrementParametreSecuriteClientServeur>)

public:
    TXiEnregistrementParametreSecuriteClientServeur();

    // The ranges of a list (Interdiction Aucune), in table order.
    QList<quint32> PlagesDuType(quint32 typeAdresse);
    // "IP:<IP1>:<IP2>:<list>:<kind>;" for every range with both bounds, in
    // list order.
    QString ProduireTexteAdresses();

    TIndexComparaison_* FParType;  // by TypeAdresse, not unique
    TIndexComparaison_* FUnique;   // IP1, IP2, TypeAdresse, Interdiction
};

// The value name of a list or program kind, as the parameters text carries it.
QString NomParametreSecurite(quint32 valeur);
