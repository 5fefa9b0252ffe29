#pragma once
// Putting the relay in and out of service, as the windows and the start-up
// state machine ask for it, and the storage of the listening parameters.

#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QString>

struct IServeur;

ORVO_CHAINE_RESSOURCE(GestionPublication, ActivationImpossible,
                      u"Impossible d'activer le razide. Vérifiez vos paramètres de connexion.")

class EExceptionGestionPublication : public Exception {
    ORVO_EXCEPTION(EExceptionGestionPublication, Exception)
};

struct IAdministrationGestionPublication : virtual IInterface {
    ORVO_GUID("{A2D6010B-96B6-4A68-BABC-33CCC3DCDBC1}")
    virtual void ArreterPublication() = 0;
    // Raises EExceptionGestionPublication when the relay could not be put in service.
    virtual void DemarrerPublication() = 0;
    virtual bool EstArreteeParAdministrateur() = 0;
    virtual void SauverParametresConnexion() = 0;
    virtual void ReinitialiserPorts() = 0;
    virtual void DeconnecterClient(qint32 identConnexion) = 0;
    virtual bool GetUdpAutorise() = 0;
    virtual void SetUdpAutorise(bool autorise) = 0;
    virtual QString GetPortUDP() = 0;
    virtual void SetPortUDP(const QString& port) = 0;
    virtual QString GetPortTCP() = 0;
    virtual void SetPortTCP(const QString& port) = 0;
    virtual bool GetChargementAutomatique() = 0;
    virtual void SetChargementAutomatique(bool actif) = 0;
};

inline Ref<IAdministrationGestionPublication> GetAdministrationGestionPublication() {
    return GetService<IAdministrationGestionPublication>();
}

struct IStockageParametresConnexionServeur : virtual IInterface {
    ORVO_GUID("{E65C2612-D266-497C-A7B5-D67CBF64CE7C}")
    virtual void Charger(IServeur* serveur) = 0;
    virtual void Sauver(IServeur* serveur) = 0;
};

// Nil when none is registered.
inline Ref<IStockageParametresConnexionServeur> GetStockageParametresConnexionServeur() {
    return GetService<IStockageParametresConnexionServeur>();
}
