#pragma once
// What carries a call of a remote service to the other side: the network
// layer implements it over a party (an order sent and awaited).

#include "Plateforme/Rtl/Guid.h"
#include "Plateforme/Rtl/Interface.h"

#include <QByteArray>

struct IInvocateurService : virtual IInterface {
    ORVO_GUID("{CE9E0713-0EB7-4B55-BEE5-1635DC1EADD8}")
    // Calls method `numeroMethode` of the service with the serialised
    // arguments and answers the reply's bytes. `droits`: the method's own
    // special authorisations, sent with the call.
    virtual QByteArray Invoquer(const TGUID& service, qint32 numeroMethode, const QByteArray& arguments,
                                qint32 droits) = 0;
};
