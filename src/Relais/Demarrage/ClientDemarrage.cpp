/*
 * Adapts the client component to IClientDemarrage: each method forwards to the THvClient it
 * borrows.
 */
#include "Relais/Demarrage/ClientDemarrage.h"

#include "Communication/Razide/ClientRazide.h"
#include "Relais/Interfaces/GestionClient.h"

// Nil when the module has no client. The adapter only borrows the client, so it must not outlive
// the module.
std::unique_ptr<IClientDemarrage> ClientDemarrageDuModule(IGestionClient& gestionClient) {
    THvClientRazide* client = gestionClient.GetClient();
    if (!client) return nullptr;
    return std::make_unique<TClientDemarrage>(*client);
}

void TClientDemarrage::Desactiver(TypeModeDeconnexionApplicatif cause, TypeEnsembleTransports ensemble, bool force) {
    FClient.Desactiver(cause, ensemble, force);
}

void TClientDemarrage::Activer(TypeEnsembleTransports ensemble) { FClient.Activer(ensemble); }

// Read from the TCP client at each call, so a change to its mode is seen.
quint8 TClientDemarrage::ModeConnexionTcp() { return FClient.TcpClient().ModeConnexion; }

void TClientDemarrage::ConnecterA(const QString& adresse, const QString& port) { FClient.ConnecterA(adresse, port); }

bool TClientDemarrage::RecupererBaseUtilisateurs() { return FClient.RecupererBaseUtilisateurs(); }

void TClientDemarrage::SetStatutDemande(TypeStatutConnection statut) { FClient.StatutDemande = statut; }

void TClientDemarrage::DemanderIdentification(const TypeLoginCrypte& login, const TypeMotDePasseCrypte& motDePasse,
                                              const TypeLoginCrypte& loginEtendu,
                                              const TypeMotDePasseCrypte& motDePasseEtendu) {
    // The client's own connection ident is read at each call, so the login goes out on whichever
    // connection is current.
    FClient.DemanderIdentification(FClient.GetIdentConnexion(), 0, login, motDePasse, loginEtendu, motDePasseEtendu);
}
