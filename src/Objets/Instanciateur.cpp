/*
 * Creates an instance and hands it out as an interface reference; an instance that is not
 * interfacable is freed and an empty reference comes back.
 */
#include "Objets/Instanciateur.h"

Ref<IInterface> TCustomInstanciateur::CreerInterface() {
    TObject* instance = CreerInstance();
    if (auto* interfacable = dynamic_cast<TObjetInterfacable*>(instance))
        return Ref<IInterface>(static_cast<IInterface*>(interfacable));
    Liberer(instance);
    return {};
}

bool TCustomInstanciateur::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IInstanciateur>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}
