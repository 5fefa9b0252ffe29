#pragma once
// A request: an order that asks a service of the peer and gets its answer
// back (the base of the service invocations). A server tells its owner when
// one starts and ends executing. Its byte runs travel as an Integer count
// then the bytes, nothing more when the count is 0.

#include "Donnees/Ordres/OrdreReseau.h"

class TRequeteReseau : public TOrdreReseau {
    ORVO_SERIALISABLE(TRequeteReseau, TOrdreReseau)

public:
    using TOrdreReseau::TOrdreReseau;

protected:
    static void EcrireOctets(IFormatter* formatter, const QByteArray& octets);
    // A count that is negative or beyond the bytes left fails the read.
    static QByteArray LireOctets(IFormatter* formatter);
};
