/*
 * Keeps, for each enumeration type, a list of tables indexed by the value's offset from the type's
 * minimum. Associer writes one slot, and Table and Tables read the list back without walking the
 * values.
 */
#include "Donnees/XiClientServeur/AssocParGenreValeurEtTable.h"

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

ORVO_CHAINE_RESSOURCE(XiCS, GenreNonEnumere_S, u"Le type %s n'est pas un type énuméré")
ORVO_CHAINE_RESSOURCE(XiCS, ValeurHorsGenre_DS, u"La valeur %d est hors du type %s")

void TAssocParGenreValeurEtTable::Associer(PTypeInfo genre, qint64 valeur, TXiClientServeur_* table) {
    if (!genre || genre->Kind != tkEnumeration)
        throw Exception(Format(XiCS_RS_GenreNonEnumere_S.Texte(), {genre ? genre->Nom : QStringLiteral("NIL")}));
    if (valeur < genre->MinValue || valeur > genre->MaxValue)
        throw ERangeError(Format(XiCS_RS_ValeurHorsGenre_DS.Texte(), {valeur, genre->Nom}));
    // operator[] creates an empty list the first time a type is associated.
    QList<TXiClientServeur_*>& tables = FAssoc[genre];
    // The slot is the offset from the minimum. For a type running from 2 to 5, value 4 goes to
    // slot 2, so the list grows to 3 entries and slots 0 and 1 stay nullptr.
    const qsizetype position = qsizetype(valeur - genre->MinValue);
    if (tables.size() <= position) tables.resize(position + 1, nullptr);
    tables[position] = table;
}

TXiClientServeur_* TAssocParGenreValeurEtTable::Table(PTypeInfo genre, qint64 valeur) const {
    auto it = FAssoc.find(genre);
    // A type never associated answers nullptr before its MinValue is read. A value below the
    // minimum would give a negative slot, and a value past the last filled slot falls through to
    // nullptr below.
    if (it == FAssoc.end() || valeur < genre->MinValue) return nullptr;
    const qint64 position = valeur - genre->MinValue;
    return position < it->second.size() ? it->second[qsizetype(position)] : nullptr;
}

QList<TXiClientServeur_*> TAssocParGenreValeurEtTable::Tables(PTypeInfo genre) const {
    auto it = FAssoc.find(genre);
    return it == FAssoc.end() ? QList<TXiClientServeur_*>() : it->second;
}
