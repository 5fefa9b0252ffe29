#pragma once
// What the start-up asks of the relay's client half, the link to the data
// server: the operations of the client component it calls, behind a small
// interface so that the machine can be driven without a network.

#include "Communication/ClientServeur/ClientServeur.h"
#include "Communication/Messages/GenresMessages.h"
#include "Objets/Cryptographie/Cryptage.h"

#include <functional>
#include <memory>

class THvClient;
struct IGestionClient;

class IClientDemarrage {
public:
    virtual ~IClientDemarrage() = default;
    virtual void Desactiver(TypeModeDeconnexionApplicatif cause, TypeEnsembleTransports ensemble, bool force) = 0;
    virtual void Activer(TypeEnsembleTransports ensemble) = 0;
    // 0: look for the data server over UDP; 1: wait for its call over TCP.
    virtual quint8 ModeConnexionTcp() = 0;
    virtual void ConnecterA(const QString& adresse, const QString& port) = 0;
    // True when the whole user base was received and loaded.
    virtual bool RecupererBaseUtilisateurs() = 0;
    virtual void SetStatutDemande(TypeStatutConnection statut) = 0;
    // The login on the client's own connection, mode 0.
    virtual void DemanderIdentification(const TypeLoginCrypte& login, const TypeMotDePasseCrypte& motDePasse,
                                        const TypeLoginCrypte& loginEtendu,
                                        const TypeMotDePasseCrypte& motDePasseEtendu) = 0;
};

// The client half of the client module, or nil when it has none.
using TFabriqueClientDemarrage = std::function<std::unique_ptr<IClientDemarrage>(IGestionClient& gestionClient)>;

// The client component of the module, as it is.
std::unique_ptr<IClientDemarrage> ClientDemarrageDuModule(IGestionClient& gestionClient);

class TClientDemarrage : public IClientDemarrage {
public:
    // Borrowed: the client module owns the component.
    explicit TClientDemarrage(THvClient& client) : FClient(client) {}

    void Desactiver(TypeModeDeconnexionApplicatif cause, TypeEnsembleTransports ensemble, bool force) override;
    void Activer(TypeEnsembleTransports ensemble) override;
    quint8 ModeConnexionTcp() override;
    void ConnecterA(const QString& adresse, const QString& port) override;
    bool RecupererBaseUtilisateurs() override;
    void SetStatutDemande(TypeStatutConnection statut) override;
    void DemanderIdentification(const TypeLoginCrypte& login, const TypeMotDePasseCrypte& motDePasse,
                                const TypeLoginCrypte& loginEtendu,
                                const TypeMotDePasseCrypte& motDePasseEtendu) override;

private:
    THvClient& FClient;
};
