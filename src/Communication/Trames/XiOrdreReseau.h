#pragma once
// The table of the orders a transport receives: per order its code, name,
// accepted body sizes and handler, unique and sorted by code (unsigned).
// Sizes are capped at kTailleMaxTrame, so "no limit" (all ones) becomes it.

#include "Communication/Trames/OrdresReseau.h"
#include "Communication/Trames/TraitementOrdre.h"
#include "Donnees/TablesTypees/XiTypee.h"

#include <QString>

class TXiOrdreReseau : public TXi<TypeOrdreReseau> {
    ORVO_CLASSE(TXiOrdreReseau, TXi<TypeOrdreReseau>)
public:
    TXiOrdreReseau();

    // False when the code is already registered (the table keeps the first).
    bool Enregistrer(quint32 ordreId, const QString& nom, quint32 tailleMin, quint32 tailleMax,
                     TypeTraitementOrdre traitement);
    bool Chercher(quint32 ordreId, TypeOrdreReseau& ordre);
    // The stored entry, valid until the table changes; nullptr when none.
    const TypeOrdreReseau* Trouver(quint32 ordreId);
    // The registered name, or the code in hexadecimal ("%x").
    QString NomOrdre(quint32 ordreId);

private:
    TIndexComparaison_* FParCode;  // owned by the table
};
