#pragma once
// The order that carries one call of a remote service: which proxy list of
// the peer (its network identifier; null: the party's own list), which
// service, which method, the serialised input parameters and the caller's
// annexed data; the reply brings back the serialised output parameters.
//
// Request, after the order's: the network identifier and the service GUID
// (16 bytes each), the method number (Int32), the parameters and the
// context (byte arrays). Reply, after the order's result: the reply (a byte
// array).
//
// The serving side finds the list through its party (a list that is not
// registered raises, and the exception travels back) and calls the method
// through the list's proxy of the service.

#include "Donnees/Invocation/RequeteReseau.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(OrdreInvocationService, SansInterlocuteur, u"Appel de service reçu sans interlocuteur.")
ORVO_CHAINE_RESSOURCE(OrdreInvocationService, SansListePropre, u"L'interlocuteur n'offre aucun service.")

class TOrdreInvocationService : public TRequeteReseau {
    ORVO_SERIALISABLE(TOrdreInvocationService, TRequeteReseau)

public:
    // The virtual constructor, the serving side's.
    explicit TOrdreInvocationService(bool libererAZero) : TRequeteReseau(libererAZero) {}
    // The calling side's, for the party given.
    TOrdreInvocationService(const Ref<IInterlocuteur>& interlocuteur, const TGUID& identifiantReseau,
                            const TGUID& service, qint32 numeroMethode, const QByteArray& parametres,
                            const QByteArray& contexte = {});

    const TGUID& IdentifiantReseau() const { return FIdentifiantReseau; }
    const TGUID& Service() const { return FService; }
    qint32 NumeroMethode() const { return FNumeroMethode; }
    const QByteArray& ParametresAppel() const { return FParametres; }
    const QByteArray& Contexte() const { return FContexte; }
    const QByteArray& Reponse() const { return FReponse; }

    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void SerialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    Ref<IResultat> Traiter() override;

private:
    TGUID FIdentifiantReseau;
    TGUID FService;
    qint32 FNumeroMethode = 0;
    QByteArray FParametres;
    QByteArray FContexte;
    QByteArray FReponse;
};

void DeclarerOrdreInvocationService();
