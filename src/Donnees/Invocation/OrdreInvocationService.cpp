/*
 * Carries one remote call between the two sides. The calling side builds the order with its fields
 * and writes the request. The serving side reads it, and Traiter runs the call through the party's
 * proxy list and stores the output bytes. The reply carries those bytes back into FReponse on the
 * calling side. Each serialise/deserialise pair writes and reads the same fields in the same
 * order, after the base order's own fields.
 */
#include "Donnees/Invocation/OrdreInvocationService.h"


TOrdreInvocationService::TOrdreInvocationService(const Ref<IInterlocuteur>& interlocuteur,
                                                 const TGUID& identifiantReseau, const TGUID& service,
                                                 qint32 numeroMethode, const QByteArray& parametres,
                                                 const QByteArray& contexte)
    : TRequeteReseau(interlocuteur),
      FIdentifiantReseau(identifiantReseau),
      FService(service),
      FNumeroMethode(numeroMethode),
      FParametres(parametres),
      FContexte(contexte) {}

// Runs on the serving side; success returns a null result, and every failure is an exception.
Ref<IResultat> TOrdreInvocationService::Traiter() {
    const Ref<IInterlocuteur> interlocuteur = GetInterlocuteur();
    if (!interlocuteur) throw Exception(OrdreInvocationService_RS_SansInterlocuteur.Texte());
    TListeProxiesServicesInvocables* proxies = interlocuteur->ChercherProxies(FIdentifiantReseau);
    // The null identifier names the party's own list, which it may not have.
    if (!proxies) throw Exception(OrdreInvocationService_RS_SansListePropre.Texte());
    // The party's communicator serves as the serialisation context for the proxy list.
    FReponse = proxies->InvoquerViaProxy(FService, FNumeroMethode, interlocuteur->GetCommuniquant().get(),
                                         FParametres, FContexte);
    return nullptr;
}

void TOrdreInvocationService::SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The base order's fields come first, mirroring DeserialiserRequete.
    TRequeteReseau::SerialiserRequete(formatter, format);
    formatter->WriteGUID(FIdentifiantReseau);
    formatter->WriteGUID(FService);
    formatter->WriteInteger(FNumeroMethode);
    EcrireOctets(formatter, FParametres);
    EcrireOctets(formatter, FContexte);
}

void TOrdreInvocationService::DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TRequeteReseau::DeserialiserRequete(formatter, format);
    // Each read runs only if the previous one succeeded, so a short stream leaves the later fields
    // at their defaults.
    if (LectureReussie(formatter) && formatter->ReadGUID(FIdentifiantReseau) >= 0 &&
        formatter->ReadGUID(FService) >= 0 && formatter->ReadInteger(FNumeroMethode) >= 0 &&
        LireOctets(formatter, FParametres) >= 0)
        LireOctets(formatter, FContexte);
}

void TOrdreInvocationService::SerialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TRequeteReseau::SerialiserReponse(formatter, format);
    EcrireOctets(formatter, FReponse);
}

void TOrdreInvocationService::DeserialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TRequeteReseau::DeserialiserReponse(formatter, format);
    // A failed read leaves FReponse empty.
    if (LectureReussie(formatter)) LireOctets(formatter, FReponse);
}

void DeclarerOrdreInvocationService() { TOrdreInvocationService::DeclarerMetaInfoClasse(); }
