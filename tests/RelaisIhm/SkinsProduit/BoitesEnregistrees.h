#pragma once
// The message boxes and self-closing messages asked during a test: the headless user-interface service
// registered for the object's lifetime records them.

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Services/SansEcran.h"

#include "ServiceEnPlace.h"

class TBoitesEnregistrees {
public:
    TBoitesEnregistrees()
        : FService(CreerRef<TServicesInterfaceUtilisateurSansEcran>()),
          FEnPlace(IServicesInterfaceUtilisateur::IID, static_cast<IServicesInterfaceUtilisateur*>(FService.get())) {}
    TBoitesEnregistrees(const TBoitesEnregistrees&) = delete;
    TBoitesEnregistrees& operator=(const TBoitesEnregistrees&) = delete;

    const QList<TServicesInterfaceUtilisateurSansEcran::TypeBoite>& Boites() const { return FService->Boites(); }
    void Oublier() { FService->OublierBoites(); }
    // The self-closing messages, and every call as the service notes it.
    qint32 NombreMessages() const { return FService->NombreMessages(); }
    QString DernierMessage() const { return FService->DernierMessage(); }
    const QStringList& Appels() const { return FService->Appels(); }

private:
    Ref<TServicesInterfaceUtilisateurSansEcran> FService;
    TServiceEnPlace FEnPlace;
};
