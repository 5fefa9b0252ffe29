/*
 * Dispatches command-file serialisation by interface: an object offering the form's interface
 * writes or reads itself, and anything else falls back to the parent format. The two older formats
 * only read. Each tries its own interface first, then the current form, then the complete form,
 * and writing in either raises. Each format is a function-local static, and
 * DeclarerFormatsFichierCommandes gives all three their class meta-information.
 */
#include "Donnees/Commandes/FormatsFichierCommandes.h"

#include "Objets/Noyau/MetaInfo.h"

// ---- TFSFichierCommandes

void TFSFichierCommandes::Serialiser(IInterface* objet, IFormatter* formatter) {
    // The format itself is passed on, so the command's nested values are written in the same form.
    if (const Ref<IFSFichierCommandes> commande = Supports<IFSFichierCommandes>(objet))
        commande->EcrireFichierCommandes(formatter, *this);
    else
        TFSComplet::Serialiser(objet, formatter);
}

void TFSFichierCommandes::Deserialiser(IInterface* objet, IFormatter* formatter) {
    if (const Ref<IFSFichierCommandes> commande = Supports<IFSFichierCommandes>(objet))
        commande->LireFichierCommandes(formatter, *this);
    else
        TFSComplet::Deserialiser(objet, formatter);
}

TFSFichierCommandes& TFSFichierCommandes::Instance() {
    // A function-local static: built on first use, and its initialisation is thread-safe since
    // C++11.
    static TFSFichierCommandes instance;
    return instance;
}

// ---- the older forms

void TFSFichierCommandesPlusFormat::Serialiser(IInterface*, IFormatter*) {
    // Writing an older form is refused for every object, whatever interfaces it offers.
    throw Exception(FormatsFichierCommandes_RS_EcritureAncienFormat.Texte());
}

void TFSFichierCommandesPlusFormat::Deserialiser(IInterface* objet, IFormatter* formatter) {
    // The older format passes itself, so nested values also read in the older form. Objects
    // without the interface fall back to the current form, and from there to the complete form.
    if (const Ref<IFSFichierCommandesPlusFormat> commande = Supports<IFSFichierCommandesPlusFormat>(objet))
        commande->LirePlusFormat(formatter, *this);
    else
        TFSFichierCommandes::Deserialiser(objet, formatter);
}

TFSFichierCommandesPlusFormat& TFSFichierCommandesPlusFormat::Instance() {
    static TFSFichierCommandesPlusFormat instance;
    return instance;
}

void TFSFichierCommandesAvantArticleNetXiSerialise::Serialiser(IInterface*, IFormatter*) {
    throw Exception(FormatsFichierCommandes_RS_EcritureAncienFormat.Texte());
}

void TFSFichierCommandesAvantArticleNetXiSerialise::Deserialiser(IInterface* objet, IFormatter* formatter) {
    if (const Ref<IFSFichierCommandesAvantArticleNetXiSerialise> commande =
            Supports<IFSFichierCommandesAvantArticleNetXiSerialise>(objet))
        commande->LireAvantArticleNetXiSerialise(formatter, *this);
    else
        TFSFichierCommandes::Deserialiser(objet, formatter);
}

TFSFichierCommandesAvantArticleNetXiSerialise& TFSFichierCommandesAvantArticleNetXiSerialise::Instance() {
    static TFSFichierCommandesAvantArticleNetXiSerialise instance;
    return instance;
}

void DeclarerFormatsFichierCommandes() {
    // Called only for the side effect of registering; the returned meta-information is dropped.
    TSingletonMetaInfo::GetMetaInfoClasse(TFSFichierCommandes::ClasseStatique());
    TSingletonMetaInfo::GetMetaInfoClasse(TFSFichierCommandesPlusFormat::ClasseStatique());
    TSingletonMetaInfo::GetMetaInfoClasse(TFSFichierCommandesAvantArticleNetXiSerialise::ClasseStatique());
}
