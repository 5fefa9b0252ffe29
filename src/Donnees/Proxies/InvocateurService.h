#pragma once
// What carries a call of a remote service to the other side: the network
// layer implements it over a party (an order sent and awaited).

#include "Donnees/Proxies/DonneesAnnexes.h"
#include "Objets/Serialisation/Formatter.h"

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
    // The kind of client asking, given at creation.
    virtual qint32 GetTypeDeClient() = 0;
    // OR-ed into the special authorisations of every call.
    virtual qint32 GetComplementDroits() = 0;
    virtual void SetComplementDroits(qint32 complement) = 0;
    // The context that formatters carry while they write and read the calls'
    // parameters (the party's communicating object); nil when none.
    virtual Ref<IContexteSerialisation> GetCommuniquant() = 0;
    // Gives the annexed bytes of each call; nil: calls carry none.
    virtual Ref<IGestionDonneesAnnexes> GetFournisseurContexte() = 0;
    virtual void SetFournisseurContexte(const Ref<IGestionDonneesAnnexes>& fournisseur) = 0;
};
