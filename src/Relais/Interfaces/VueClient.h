#pragma once
// The relay's link to the data server as the connection windows see it: the
// data servers that answered the presence requests as plain rows, built at
// each read from the client half's table, the client half's ports and mode,
// the commands the windows issue, and the change of the servers present as
// a typed event. Served by the client module (TVueClientRazide), reached
// through IGestionClient::GetVue; the windows name nothing of the transport.

#include "Objets/Outils/Version.h"
#include "Objets/Services/Progression.h"
#include "Plateforme/Rtl/Interface.h"

#include <QList>
#include <QString>

#include <functional>

// A data server whose host record has arrived.
struct TServeurPresentVue {
    QString Adresse;  // dotted
    quint16 PortTcp = 0;
    QString Host;
    QString Fichier;      // its base; empty: no base told
    TypeVersion Version;  // of its base
};

enum class TypeEvenementVueClient : quint8 {
    ServeursPresents,  // a data server answered, changed or went
};

using TAbonneVueClient = std::function<void(TypeEvenementVueClient evenement)>;

// Supplies the wait window of a request to the data server that lasts.
using TFabriqueAttenteReponse = std::function<Ref<IProgression>()>;

struct IVueClientRazide : virtual IInterface {
    ORVO_GUID("{9B1E47C3-2D86-4F5A-B07E-6C4A18D2E935}")

    // The servers present, visible first then by base name.
    virtual QList<TServeurPresentVue> ServeursPresents() = 0;
    virtual QString PortUdpServeur() = 0;
    virtual QString PortTcpServeur() = 0;
    // The presence requests go out (UDP active).
    virtual bool RechercheActive() = 0;
    // The client half waits for the data server's call instead of looking for it.
    virtual bool ModeEcoute() = 0;

    // Looks for data servers by UDP, the TCP side stopped.
    virtual void PasserEnModeRecherche() = 0;
    // Waits for the data server's call: UDP stopped, TCP listening unless its port is "0".
    virtual void PasserEnModeEcoute() = 0;
    // Starts or stops the presence requests.
    virtual void ActiverRecherche(bool active) = 0;
    // The presence requests go to that UDP port from now on (restarted).
    virtual void ChangerPortUdp(const QString& port) = 0;
    // The first ports again, the presence requests restarted.
    virtual void ReinitialiserPortUdp() = 0;
    // Unset: no wait window.
    virtual void SetFabriqueAttenteReponse(TFabriqueAttenteReponse fabrique) = 0;

    // As IVueServeurRazide's: in order, the number returned unsubscribes.
    virtual qint32 Abonner(TAbonneVueClient abonne) = 0;
    virtual void Desabonner(qint32 abonnement) = 0;
};
