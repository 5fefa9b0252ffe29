#include "Objets/Noyau/Instanciateur.h"

Ref<IInterface> TCustomInstanciateur::CreerInterface() {
    TObject* instance = CreerInstance();
    if (auto* interfacable = dynamic_cast<TObjetInterfacable*>(instance)) {
        Ref<IInterface> reference(static_cast<IInterface*>(interfacable));
        // The caller gets a reference only: an instance that does not free at
        // zero is given up now and goes with its last reference.
        if (!interfacable->LibererAZero()) interfacable->Free();
        return reference;
    }
    Liberer(instance);
    return {};
}

TInstanceEtInterface TCustomInstanciateur::CreerInstanceEtInterface() {
    TObject* instance = CreerInstance();
    return {instance, dynamic_cast<IInterface*>(instance)};
}

bool TCustomInstanciateur::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IInstanciateur>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}
