/*
 * Construction creates one headless service and registers it as the IServicesInterfaceUtilisateur
 * extension, Boites reads back what it has recorded, Oublier clears that record, and destruction
 * removes the extension under the same identifier. Copying is deleted, so only one object removes
 * the registration it made.
 */
#pragma once
// The message boxes asked during a test: the headless user-interface service
// registered for the object's lifetime records them.

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Services/SansEcran.h"

class TBoitesEnregistrees {
public:
    TBoitesEnregistrees() : FService(CreerRef<TServicesInterfaceUtilisateurSansEcran>()) {
        TSingletonDictionnaireExtensions::AjouterExtension(IServicesInterfaceUtilisateur::IID,
                                                           static_cast<IServicesInterfaceUtilisateur*>(FService.get()));
    }
    ~TBoitesEnregistrees() { TSingletonDictionnaireExtensions::SupprimerExtension(IServicesInterfaceUtilisateur::IID); }
    TBoitesEnregistrees(const TBoitesEnregistrees&) = delete;
    TBoitesEnregistrees& operator=(const TBoitesEnregistrees&) = delete;

    const QList<TServicesInterfaceUtilisateurSansEcran::TypeBoite>& Boites() const { return FService->Boites(); }
    void Oublier() { FService->OublierBoites(); }

private:
    Ref<TServicesInterfaceUtilisateurSansEcran> FService;
};
