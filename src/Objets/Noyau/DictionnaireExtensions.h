#pragma once
// The process-wide registry of application services: interfaces registered
// under a GUID and fetched by GUID through one small accessor per service.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/Rtl/Interface.h"

#include <initializer_list>
#include <map>

class TDictionnaireExtensions {
public:
    // Raises EListError when the GUID is registered already (the first stays).
    void AjouterExtension(const TGUID& guid, IInterface* interface);
    // The same interface under each GUID in order; stops at the first refused.
    void AjouterExtension(std::initializer_list<TGUID> guids, IInterface* interface);
    Ref<IInterface> GetExtension(const TGUID& guid) const;
    // Removes the GUID and every other GUID holding the same interface.
    void SupprimerExtension(const TGUID& guid);
    void ViderExtensions();

private:
    std::map<TGUID, Ref<IInterface>> FExtensions;
};

class TSingletonDictionnaireExtensions : public TClasseFinalisable {
public:
    static void AjouterExtension(const TGUID& guid, IInterface* interface);
    static void AjouterExtension(std::initializer_list<TGUID> guids, IInterface* interface);
    static Ref<IInterface> GetExtension(const TGUID& guid);
    static void SupprimerExtension(const TGUID& guid);
    static void ViderExtensions();

private:
    static TDictionnaireExtensions& Dictionnaire();
    static void Finaliser();
};

// The accessor of every service: the registered object as the service
// interface; nil when none is registered, EInvalidCast when the registered
// object does not support it.
template <class I>
Ref<I> GetService() {
    return Caster<I>(TSingletonDictionnaireExtensions::GetExtension(I::IID));
}
template <class I>
bool TryGetService(Ref<I>& service) {
    service = GetService<I>();
    return bool(service);
}
