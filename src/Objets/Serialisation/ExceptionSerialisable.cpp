#include "Objets/Serialisation/ExceptionSerialisable.h"

HRESULT EExceptionSerialisable::QueryInterface(const TGUID& iid, void** obj) {
    *obj = nullptr;
    return ChercherInterface(iid, obj) ? S_OK : E_NOINTERFACE;
}

bool EExceptionSerialisable::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IInterface, IFSComplet, IAvecMetaInfoClasse>(this, iid, obj);
}

void EExceptionSerialisable::Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    formatter->WriteString(Message());
}

void EExceptionSerialisable::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    QString message;
    formatter->ReadString(message);
    SetMessage(message);
}

void DeclarerExceptionSerialisable() {
    TracerMessageModule(QStringLiteral("Initialisation du module ExceptionSerialisable."));
    EExceptionSerialisable::DeclarerMetaInfoClasse();
}
