/*
 * Implements the request and reply serialisation formats on top of the complete format. Each
 * direction asks the object for the matching interface. When the object has it, the object writes
 * or reads its own part with this same format, so nested values keep going through it; otherwise
 * the complete form is used. Both formats are shared singletons.
 */
#include "Donnees/Ordres/FormatsOrdres.h"

#include "Objets/Noyau/MetaInfo.h"

// ---- TFSModeRequete

void TFSModeRequete::Serialiser(IInterface* objet, IFormatter* formatter) {
    // The format is passed back as *this, so the parameters the order serialises are handled by
    // this format in turn.
    if (Ref<IFSModeRequete> requete = Supports<IFSModeRequete>(objet))
        requete->SerialiserRequete(formatter, *this);
    else
        TFSComplet::Serialiser(objet, formatter);
}

void TFSModeRequete::Deserialiser(IInterface* objet, IFormatter* formatter) {
    if (Ref<IFSModeRequete> requete = Supports<IFSModeRequete>(objet))
        requete->DeserialiserRequete(formatter, *this);
    else
        TFSComplet::Deserialiser(objet, formatter);
}

TFSModeRequete& TFSModeRequete::Instance() {
    static TFSModeRequete instance;
    return instance;
}

// ---- TFSModeReponse

void TFSModeReponse::Serialiser(IInterface* objet, IFormatter* formatter) {
    if (Ref<IFSModeReponse> reponse = Supports<IFSModeReponse>(objet))
        reponse->SerialiserReponse(formatter, *this);
    else
        TFSComplet::Serialiser(objet, formatter);
}

void TFSModeReponse::Deserialiser(IInterface* objet, IFormatter* formatter) {
    if (Ref<IFSModeReponse> reponse = Supports<IFSModeReponse>(objet))
        reponse->DeserialiserReponse(formatter, *this);
    else
        TFSComplet::Deserialiser(objet, formatter);
}

TFSModeReponse& TFSModeReponse::Instance() {
    static TFSModeReponse instance;
    return instance;
}

// This only registers the class meta-information; the returned values are discarded.
void DeclarerFormatsOrdres() {
    TSingletonMetaInfo::GetMetaInfoClasse(TFSModeRequete::ClasseStatique());
    TSingletonMetaInfo::GetMetaInfoClasse(TFSModeReponse::ClasseStatique());
}
