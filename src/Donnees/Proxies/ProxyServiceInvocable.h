#pragma once
// The proxy of a remotely invocable service: the service's GUID, the
// interface through which it is called, the kinds of client that may use it
// and the invoker that carries calls to the other side. Descendants of the
// network layer implement the serving side (Invoquer on the local service)
// and call the calling-side Invoquer below. Its serialised content is the
// service's GUID.

#include "Donnees/Proxies/InvocateurService.h"
#include "Objets/ParametresInvocation/SerialisateurParametre.h"
#include "Objets/Serialisation/ObjetSerialisable.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(ProxyServiceInvocable, SansInvocateur_S, u"Le proxy du service %s n'a pas d'invocateur.")

struct IProxyServiceInvocable : virtual IInterface {
    ORVO_GUID("{B670E164-117C-42AD-A167-7BED7ED77EDA}")
    virtual TGUID GetGUID() = 0;
    virtual void SetGUID(const TGUID& guid) = 0;
    // Nil: the proxy itself is the interface through which the service is called.
    virtual Ref<IInterface> GetInterfaceService() = 0;
    virtual void SetInterfaceService(const Ref<IInterface>& service) = 0;
    // A bit mask of the kinds of client that may use the service.
    virtual qint32 GetTypesClient() = 0;
    virtual void SetTypesClient(qint32 types) = 0;
    virtual Ref<IInvocateurService> GetInvocateur() = 0;
    virtual void SetInvocateur(const Ref<IInvocateurService>& invocateur) = 0;
    // Serving side: calls method `numeroMethode` of the local service with
    // the arguments read in `contexte` (the party's communicating object)
    // and answers the reply's bytes.
    virtual QByteArray Invoquer(qint32 numeroMethode, IContexteSerialisation* contexte,
                                const QByteArray& arguments) = 0;
};

class TProxyServiceInvocable : public TObjetSerialisable,
                               public virtual IProxyServiceInvocable,
                               public virtual IFSTraceInfoInvocation {
    ORVO_SERIALISABLE(TProxyServiceInvocable, TObjetSerialisable)

public:
    // Freed at zero references whatever it is asked: its proxy list holds
    // it. Every kind of client may use it.
    explicit TProxyServiceInvocable(bool libererAZero = true);

    TGUID GetGUID() override { return FGUID; }
    void SetGUID(const TGUID& guid) override { FGUID = guid; }
    Ref<IInterface> GetInterfaceService() override { return FInterfaceService; }
    void SetInterfaceService(const Ref<IInterface>& service) override { FInterfaceService = service; }
    qint32 GetTypesClient() override { return FTypesClient; }
    void SetTypesClient(qint32 types) override { FTypesClient = types; }
    Ref<IInvocateurService> GetInvocateur() override { return FInvocateur; }
    void SetInvocateur(const Ref<IInvocateurService>& invocateur) override { FInvocateur = invocateur; }

    // A block "Classe" with the class name, then a block "Service" with the GUID.
    void TracerInvocation(IFormatter* formatter) override;

    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

    QByteArray Invoquer(qint32 numeroMethode, IContexteSerialisation* contexte,
                        const QByteArray& arguments) override = 0;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // Calling side: the call carried by the invoker, for the service's GUID;
    // raises ProxyServiceInvocable_RS_SansInvocateur_S without one.
    // Descendants that override the serving side bring this one back with
    // `using TProxyServiceInvocable::Invoquer;`.
    QByteArray Invoquer(qint32 numeroMethode, const QByteArray& arguments, qint32 droits);

private:
    TGUID FGUID;
    Ref<IInterface> FInterfaceService;
    qint32 FTypesClient = ~qint32(0);
    Ref<IInvocateurService> FInvocateur;
};
