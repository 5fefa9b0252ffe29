#pragma once
// What the connection window and the frame it shows know of each other.
// The window gives each frame the client module (whose door the frame reads
// and follows) and refreshes it; a frame reads the window's mode, asks it to
// refresh the client's state after a port change, and drives the window's
// "Se connecter" command.

#include <QString>

class IHorloge;
struct IGestionClient;

class IEcranConnexion {
public:
    virtual ~IEcranConnexion() = default;
    // The client half looks for data servers by UDP (else it listens).
    virtual bool ModeRecherche() const = 0;
    // The client component's UDP server port, empty without a client module.
    virtual QString GetPortUdpServeur() const = 0;
    virtual void ActualiserEtatClient() = 0;
    // The menu command "Se connecter".
    virtual void SetCommandeConnexion(bool visible, bool active) = 0;
    // What dates the end of a suspension.
    virtual const IHorloge& Horloge() const = 0;
};

// A frame that works on the client module.
class IAvecGestionClient {
public:
    virtual ~IAvecGestionClient() = default;
    virtual void SetGestionClient(IGestionClient* gestionClient) = 0;
};

// A frame the window refreshes.
class IActualisableClient {
public:
    virtual ~IActualisableClient() = default;
    virtual void Actualiser() = 0;
    virtual void ActualiserEtats() = 0;
    virtual void Reconstruire() = 0;
};
