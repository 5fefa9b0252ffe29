/*
 * Bridges a serialisation format to the object's own interfaces. SerialiserObjet and
 * DeserialiserObjet reach a plain object's IInterface and hand it to the format. TFSComplet then
 * uses the object's IFSComplet and passes itself along as the format. TFSElements first tries
 * IFSElements and otherwise behaves as TFSComplet. Each format has one function-local shared
 * instance.
 */
#include "Objets/Serialisation/FormatSerialisation.h"

#include "Objets/Noyau/MetaInfo.h"

void TCustomFormatSerialisation::SerialiserObjet(TCustomFormatSerialisation& format, TObject* objet,
                                                 IFormatter* formatter) {
    // An object that is not an IInterface is skipped, so nothing reaches the stream for it.
    if (auto* interface = dynamic_cast<IInterface*>(objet)) format.Serialiser(interface, formatter);
}

void TCustomFormatSerialisation::DeserialiserObjet(TCustomFormatSerialisation& format, TObject* objet,
                                                   IFormatter* formatter) {
    if (auto* interface = dynamic_cast<IInterface*>(objet)) format.Deserialiser(interface, formatter);
}

// ---- TFSComplet

void TFSComplet::Serialiser(IInterface* objet, IFormatter* formatter) {
    // Without IFSComplet nothing is written, and no marker is left to read back.
    if (Ref<IFSComplet> complet = Supports<IFSComplet>(objet)) complet->Serialiser(formatter, *this);
}

void TFSComplet::Deserialiser(IInterface* objet, IFormatter* formatter) {
    if (Ref<IFSComplet> complet = Supports<IFSComplet>(objet)) complet->Deserialiser(formatter, *this);
}

TFSComplet& TFSComplet::Instance() {
    // Built on the first call; its constructor passes false, so no count ever frees it.
    static TFSComplet instance;
    return instance;
}

// ---- TFSElements

void TFSElements::Serialiser(IInterface* objet, IFormatter* formatter) {
    // An object with both views writes its elements here; without IFSElements it falls back to its
    // whole content.
    if (Ref<IFSElements> elements = Supports<IFSElements>(objet))
        elements->SerialiserElements(formatter, *this);
    else
        TFSComplet::Serialiser(objet, formatter);
}

void TFSElements::Deserialiser(IInterface* objet, IFormatter* formatter) {
    if (Ref<IFSElements> elements = Supports<IFSElements>(objet))
        elements->DeserialiserElements(formatter, *this);
    else
        TFSComplet::Deserialiser(objet, formatter);
}

TFSElements& TFSElements::Instance() {
    static TFSElements instance;
    return instance;
}

void DeclarerFormatsSerialisation() {
    // Only the meta-information is created; no factory is attached, so a format is never read back
    // by name.
    TSingletonMetaInfo::GetMetaInfoClasse(TFSComplet::ClasseStatique());
    TSingletonMetaInfo::GetMetaInfoClasse(TFSElements::ClasseStatique());
}
