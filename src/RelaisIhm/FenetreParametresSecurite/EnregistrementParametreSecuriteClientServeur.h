#pragma once
// The address items the security panel edits: ranges of each list, and the
// prohibitions of a kind of program from a list. One record per item, kept
// in the panel's table while it shows; the parameters text writes them back
// in list order, so that items of lists the panel does not show (server,
// web service) come back unchanged. A plain container: a record takes the
// lowest number free (from 1), a list shows its ranges by number.

#include "Relais/ParametresSecurite/TexteParametresSecurite.h"

#include <QList>
#include <QString>

#include <map>

struct TypeEnregistrementParametreSecuriteClientServeur {
    QString IP1;  // first address of the range, normalised; empty for a prohibition
    QString IP2;  // last address
    quint32 TypeAdresse = 0;   // the list (a TypeParametreSecuriteClientServeur, 2 to 8)
    quint32 Interdiction = 0;  // ParametreSecuriteClientServeur_Aucune for a range; the program kind otherwise

    bool operator==(const TypeEnregistrementParametreSecuriteClientServeur&) const = default;
};

class TAdressesSecurite {
public:
    void Vider() { FEnregistrements.clear(); }
    // The record's number; 0 when the same record is there already.
    quint32 Creer(const TypeEnregistrementParametreSecuriteClientServeur& enregistrement);
    void Supprimer(quint32 numero) { FEnregistrements.erase(numero); }
    const TypeEnregistrementParametreSecuriteClientServeur& Donnees(quint32 numero) const {
        return FEnregistrements.at(numero);
    }

    // The ranges of a list (Interdiction Aucune), by number.
    QList<quint32> PlagesDuType(quint32 typeAdresse) const;
    // "IP:<IP1>:<IP2>:<list>:<kind>;" for every range with both bounds, in
    // list order, then by number.
    QString ProduireTexteAdresses() const;

private:
    std::map<quint32, TypeEnregistrementParametreSecuriteClientServeur> FEnregistrements;  // by number
};

// The value name of a list or program kind, as the parameters text carries it.
QString NomParametreSecurite(quint32 valeur);
