#pragma once
// What the connected-users list asks of its data source, and what the
// source refreshes when the server's peers change.

#include "Plateforme/Rtl/Interface.h"

class TAffichageListeUtilisateurConnecte;

// An object that can be refreshed: the relay's list frames. Borrowed by
// whoever refreshes it, which the object tells to forget it before it goes.
class IActualisable {
public:
    virtual ~IActualisable() = default;
    virtual void Actualiser() = 0;
};

struct IActionAffichageUtilisateurConnecte : virtual IInterface {
    ORVO_GUID("{5CFFABAB-C066-47C7-B433-F60DB05614D5}")
    // Rebuilds the table from the server's peers.
    virtual void Remplir(TAffichageListeUtilisateurConnecte& table) = 0;
    // Ends that connection as the administrator.
    virtual void DeconnecterClient(qint32 ident) = 0;
    // The object refreshed on the server's events; nil: none any more.
    virtual void SetObjetAActualiser(IActualisable* objet) = 0;
    // The connection ident of the program showing the list (0: none).
    virtual qint32 GetIdentConnexionPropre() = 0;
};
