#include "Objets/Serialisation/ObjetSerialisable.h"

void TObjetSerialisable::Serialiser(IFormatter*, TCustomFormatSerialisation&) {}

void TObjetSerialisable::Deserialiser(IFormatter*, TCustomFormatSerialisation&) {}

bool TObjetSerialisable::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IFSComplet, IAvecMetaInfoClasse>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

qint32 TObjetSerialisable::SerialiserBase(IFormatter* formatter) { return formatter->WriteBoolean(false); }

qint32 TObjetSerialisable::DeserialiserBase(IFormatter* formatter) {
    bool ignore = false;
    return formatter->ReadBoolean(ignore);
}
