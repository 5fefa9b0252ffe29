#pragma once
// Which table the article named by a value lies in, when a kind of value
// chooses the table: for an enumeration whose values are kinds of article,
// the table of each value (nil for a value that names none). The container of
// a base owns one and gives it to each of its tables before they declare
// their references, so that a table may fill it there.

#include "Plateforme/Rtl/Objet.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <QList>

#include <map>

class TXiClientServeur_;

class TAssocParGenreValeurEtTable : public TObject {
    ORVO_CLASSE(TAssocParGenreValeurEtTable, TObject)

public:
    // The articles that value of the enumeration genre names are in table
    // (borrowed; nullptr: none). Replaces what the value had. A type that is
    // not an enumeration, or a value beyond its range, raises.
    void Associer(PTypeInfo genre, qint64 valeur, TXiClientServeur_* table);
    // nullptr when the value names no table (or is beyond the range).
    TXiClientServeur_* Table(PTypeInfo genre, qint64 valeur) const;
    // One per value from the first, as far as the last value given a table;
    // empty when the type has none.
    QList<TXiClientServeur_*> Tables(PTypeInfo genre) const;

private:
    std::map<PTypeInfo, QList<TXiClientServeur_*>> FAssoc;
};
