/*
 * Maps GUIDs to counted service references, one service possibly under several GUIDs. The
 * process-wide dictionary is a TEtatProcessus created on first use, whose finaliser frees it; the
 * singleton's static methods only forward to it.
 */
#include "Objets/Noyau/DictionnaireExtensions.h"


void TDictionnaireExtensions::AjouterExtension(const TGUID& guid, IInterface* interface) {
    // Counted before the check: a fresh service that is refused is freed.
    Ref<IInterface> service(interface);
    // A GUID already present raises EListError; with the list overload, the GUIDs before the
    // duplicate stay registered.
    if (FExtensions.contains(guid)) throw EListError(MessagesRtl::DoublonsNonAutorises());
    FExtensions.emplace(guid, std::move(service));
}

void TDictionnaireExtensions::AjouterExtension(std::initializer_list<TGUID> guids, IInterface* interface) {
    for (const TGUID& guid : guids) AjouterExtension(guid, interface);
}

Ref<IInterface> TDictionnaireExtensions::GetExtension(const TGUID& guid) const {
    const auto trouve = FExtensions.find(guid);
    // An unknown GUID gives an empty reference rather than raising.
    return trouve == FExtensions.end() ? Ref<IInterface>() : trouve->second;
}

void TDictionnaireExtensions::SupprimerExtension(const TGUID& guid) {
    const auto trouve = FExtensions.find(guid);
    if (trouve == FExtensions.end()) return;
    const Ref<IInterface> interface = trouve->second;  // kept alive until every GUID is gone
    FExtensions.erase(trouve);
    // Removing one GUID removes the same service under every other GUID it was registered with.
    std::erase_if(FExtensions, [&](const auto& entree) { return entree.second == interface; });
}

void TDictionnaireExtensions::ViderExtensions() {
    // Releasing a service may make it unregister others: empty a copy.
    auto anciennes = std::move(FExtensions);
    // Clearing makes sure the moved-from map is empty before the old entries are released at the
    // end of the scope, so a service that unregisters others while being freed finds an empty
    // dictionary.
    FExtensions.clear();
}

namespace {
TEtatProcessus<TDictionnaireExtensions> gDictionnaire;
}

TDictionnaireExtensions& TSingletonDictionnaireExtensions::Dictionnaire() { return gDictionnaire.Obtenir(&Finaliser); }

void TSingletonDictionnaireExtensions::Finaliser() { gDictionnaire.Liberer(); }

void TSingletonDictionnaireExtensions::AjouterExtension(const TGUID& guid, IInterface* interface) {
    Dictionnaire().AjouterExtension(guid, interface);
}
void TSingletonDictionnaireExtensions::AjouterExtension(std::initializer_list<TGUID> guids, IInterface* interface) {
    Dictionnaire().AjouterExtension(guids, interface);
}
Ref<IInterface> TSingletonDictionnaireExtensions::GetExtension(const TGUID& guid) {
    return Dictionnaire().GetExtension(guid);
}
void TSingletonDictionnaireExtensions::SupprimerExtension(const TGUID& guid) {
    Dictionnaire().SupprimerExtension(guid);
}
void TSingletonDictionnaireExtensions::ViderExtensions() { Dictionnaire().ViderExtensions(); }
