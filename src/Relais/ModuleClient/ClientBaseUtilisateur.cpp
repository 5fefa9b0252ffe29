/*
 * Keeps the two borrowed client components in file-scope pointers and answers the primary one
 * first, then the secondary one, whichever has its TCP link up.
 */
#include "Relais/ModuleClient/ClientBaseUtilisateur.h"

#include "Communication/ClientServeur/Client.h"

namespace {

THvClient* gClientPrimaire = nullptr;
THvClient* gClientSecondaire = nullptr;

}  // namespace

void ClientBaseUtilisateur::SetClientPrimaire(THvClient* client) { gClientPrimaire = client; }

void ClientBaseUtilisateur::SetClientSecondaire(THvClient* client) { gClientSecondaire = client; }

THvClient* ClientBaseUtilisateur::ClientPrimaire() { return gClientPrimaire; }

THvClient* ClientBaseUtilisateur::GetClient() {
    // An unset pointer or a link that is down is skipped, so neither up gives nil.
    if (gClientPrimaire && gClientPrimaire->TcpActif()) return gClientPrimaire;
    if (gClientSecondaire && gClientSecondaire->TcpActif()) return gClientSecondaire;
    return nullptr;
}
