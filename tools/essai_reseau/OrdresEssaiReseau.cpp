/*
 * Serialises and handles the two test orders. Each serialiser writes the base class's fields first
 * and then the order's own bytes, and each deserialiser reads them back in that order. Octets are
 * read only if the base read succeeded. Traiter passes the order to the static hooks that the
 * server program sets.
 */
#include "OrdresEssaiReseau.h"

#include "Objets/Serialisation/Resultat.h"

void TOrdreEcho::SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TRequeteReseau::SerialiserRequete(formatter, format);
    EcrireOctets(formatter, Octets);
}

void TOrdreEcho::DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TRequeteReseau::DeserialiserRequete(formatter, format);
    if (LectureReussie(formatter)) LireOctets(formatter, Octets);
}

void TOrdreEcho::SerialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TRequeteReseau::SerialiserReponse(formatter, format);
    EcrireOctets(formatter, Octets);
}

void TOrdreEcho::DeserialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TRequeteReseau::DeserialiserReponse(formatter, format);
    // Cleared first, so a failed read leaves an empty run instead of the request's bytes.
    Octets.clear();
    if (LectureReussie(formatter)) LireOctets(formatter, Octets);
}

void TOrdreEcho::Finaliser(Ref<IResultat>& resultat) {
    TRequeteReseau::Finaliser(resultat);
    // The client's hook runs after the base finalisation.
    if (ReponseAsynchrone) ReponseAsynchrone(*this);
}

Ref<IResultat> TOrdreEcho::Traiter() {
    if (TraitementServeur) TraitementServeur(*this);
    // A null result means no error; the bytes, as the hook left them, are what SerialiserReponse
    // writes back.
    return nullptr;
}

Ref<IResultat> TOrdrePilotage::Traiter() {
    // With no hook, every action is answered with an error naming it.
    if (!TraitementServeur) return CreerRef<TErreur>(QStringLiteral("Action refusée : %1").arg(Action()));
    return TraitementServeur(Action(), GetIdentConnexionSource());
}

void DeclarerOrdresEssaiReseau() {
    TOrdreEcho::DeclarerMetaInfoClasse();
    TOrdrePilotage::DeclarerMetaInfoClasse();
}
