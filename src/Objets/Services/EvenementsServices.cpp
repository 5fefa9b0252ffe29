/*
 * Keeps one events manager in a function-local slot. Gestionnaire creates it on first use and
 * registers Finaliser. Existant reads the slot without creating it, so Tirer fires nothing before
 * anyone subscribes.
 */
#include "Objets/Services/EvenementsServices.h"

#include <memory>

namespace {
std::unique_ptr<TMulticastEventsManager>& Emplacement() {
    // A function-local static, so it exists whenever first used, whatever the order in which other
    // files initialise.
    static std::unique_ptr<TMulticastEventsManager> gestionnaire;
    return gestionnaire;
}
}  // namespace

TMulticastEventsManager& TEvenementsServices::Gestionnaire() {
    std::unique_ptr<TMulticastEventsManager>& gestionnaire = Emplacement();
    if (!gestionnaire) {
        gestionnaire = std::make_unique<TMulticastEventsManager>();
        // Registered at each creation, so a manager recreated after finalisation is freed as well.
        TClasseFinalisable::Enregistrer(&Finaliser);
    }
    return *gestionnaire;
}

TMulticastEventsManager* TEvenementsServices::Existant() { return Emplacement().get(); }

void TEvenementsServices::Finaliser() {
    // Forgotten before it is freed: what its freeing fires finds no manager.
    std::unique_ptr<TMulticastEventsManager> ancien = std::move(Emplacement());
}
