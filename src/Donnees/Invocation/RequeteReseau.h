#pragma once
// The base of request orders: orders that carry byte arrays and may belong
// to a database. A request executed without a behaviour, whose database
// works in simulation, is treated in place: nothing leaves the process.
//
// A byte array travels as its count (Int32) then its bytes, nothing more
// when the count is 0. A count read is checked against the bytes left before
// anything is allocated.

#include "Donnees/Invocation/BaseDeDonnees.h"
#include "Donnees/Ordres/OrdreReseau.h"

class TRequeteReseau : public TOrdreReseau {
    ORVO_SERIALISABLE(TRequeteReseau, TOrdreReseau)

public:
    using TOrdreReseau::TOrdreReseau;

    Ref<IResultat> Executer(TComportementCS* comportement, qint32 autorisationsSpeciales) override;

    // The database the request belongs to; nil here.
    virtual Ref<IBaseDeDonnees> GetBaseDeDonnees() { return nullptr; }

    static void EcrireOctets(IFormatter* formatter, const QByteArray& octets);
    // Bytes read, or -1 when the formatter (not raising) refused; a negative
    // count, or one beyond the bytes left, is refused by the formatter.
    static qint32 LireOctets(IFormatter* formatter, QByteArray& octets);
};
