// The client half: its wiring, the road of a new outside client, host
// records, requests in progress, and the disconnections.

#include "Communication/Razide/ClientRazide.h"

#include "Communication/Razide/ServeurRazide.h"

#include "Communication/Messages/CorpsModeExclusif.h"
#include "Objets/Outils/RechercheReseau.h"

THvClientRazide::THvClientRazide(const TServicesTransport& services) : THvClient(services) { Role = 2; }

THvClientRazide::~THvClientRazide() = default;

void Apparier(THvServeurRazide& serveur, THvClientRazide& client) {
    serveur.Apparie = &client;
    client.Apparie = &serveur;
}

THvServeurRazide* THvClientRazide::ServeurApparie() const { return dynamic_cast<THvServeurRazide*>(Apparie); }

THvServeurRazide* THvClientRazide::ServeurActif() const {
    THvServeurRazide* serveur = ServeurApparie();
    return serveur && serveur->TcpActif() ? serveur : nullptr;
}

qint32 THvClientRazide::IdentCorrespondant(qint32 identInterieur) const {
    THvServeurRazide* serveur = ServeurApparie();
    return serveur ? serveur->IdentExterieur(identInterieur) : 0;
}

bool THvClientRazide::LigneExterieure(qint32 identInterieur, quint32& numero, TypeClientIP& client) const {
    THvServeurRazide* serveur = ServeurApparie();
    return serveur && serveur->LireParIdentServeur(identInterieur, numero, client);
}

// ---- The road of a new outside client

void THvClientRazide::IdentAttribue(qint32 identExterieur, qint32 identInterieur) {
    THvServeurRazide* serveur = ServeurApparie();
    quint32 numero = 0;
    TypeClientIP client;
    if (identExterieur == 0 || !serveur) return;
    if (!serveur->TcpServeur().LireClient(identExterieur, numero, client)) {
        // Its row went before (an intermediary's child, with its
        // intermediary): the data server lets its connection go too.
        if (identInterieur != 0 && identInterieur != GetIdentConnexion())
            EnvoyerDeconnexionTcp(TcpClient().DestinationUnique(identInterieur), MDA_Silencieux);
        return;
    }
    // A child has no socket of its own: it lives while its row does.
    const bool present = client.SocketClient || !client.EstRacine();
    client.IdentConnexionServeur = identInterieur;
    if (present) client.ConnexionPrete = true;
    serveur->TcpServeur().EcrireClient(numero, client, false);
    // Gone meanwhile: its row goes, and the data server hears of it.
    if (!present) serveur->TcpServeur().ClientNumeroDeconnecte(numero, true);
}

void THvClientRazide::CommunicationPrete(qint32 ident, qint32 demandeur) {
    // Only now does the outside client learn its ident.
    if (ident != GetIdentConnexion() && TcpActif())
        if (THvServeurRazide* serveur = ServeurApparie())
            if (const qint32 exterieur = serveur->IdentExterieur(ident))
                serveur->TcpServeur().EnvoyerIdentConnexion(exterieur, serveur->PrendreDemandeurEnfant(exterieur),
                                                            exterieur);
    THvClient::CommunicationPrete(ident, demandeur);
}

// ---- Host records

bool THvClientRazide::RecevoirHostServeur(qint32 ident, const sockaddr_in& distant, const TypeEnvoiHostServeur& host,
                                          bool parUdp) {
    if (parUdp) return THvClient::RecevoirHostServeur(ident, distant, host, parUdp);
    if (!VerifierVersionServeur(NetVersionVersVersion(host.VersionBase.Valeur()))) {
        Desactiver(MDA_VersionsIncompatibles, kTransportUdp | kTransportTcp, false);
        return false;
    }
    THvServeurRazide* serveur = ServeurApparie();
    if (ident == GetIdentConnexion()) {
        if (serveur) serveur->SetIdentProfilServeur(host.IdentProfilServeur);
    } else if (TcpActif() && serveur) {
        if (const qint32 exterieur = serveur->IdentExterieur(ident))
            serveur->Tcp()->EnvoyerOrdre(serveur->TcpServeur().DestinationUnique(exterieur), CM_ENVOYER_HOST,
                                         CorpsEnvoyerHost::EcrireServeur(host));
    }
    IdentProfilServeur = host.IdentProfilServeur;
    return THvClient::RecevoirHostServeur(ident, distant, host, parUdp);
}

void THvClientRazide::RemplirHostClient(qint32 ident, TypeEnvoiHostClient& host) {
    if (ident == GetIdentConnexion() || !RemplirHost) {
        THvClient::RemplirHostClient(ident, host);
        return;
    }
    RemplirHost(*Tcp(), ident, host);
    host.Genre = GenreApplication();
    host.Host = TypeChaineCourte31Ansi(NomMachineLocale());
}

// ---- Requests in progress

// The data server's requests in progress are the server half's too.
void THvClientRazide::DebutRequete() {
    THvClient::DebutRequete();
    if (THvServeurRazide* serveur = ServeurActif()) serveur->SignalerRequeteServeur(true);
}

void THvClientRazide::FinRequete() {
    THvClient::FinRequete();
    if (THvServeurRazide* serveur = ServeurActif()) serveur->SignalerRequeteServeur(false);
}

// The relay makes no request of its own: one begun locally ends at once.
void THvClientRazide::RequeteCommencee() { TcpClient().FinRequeteTransport({}); }

// ---- Answers to user orders

void THvClientRazide::ReponseOrdreUtil(qint32 ident, quint8 code, quint32 valeur) {
    if (ident == GetIdentConnexion()) return;
    if (THvServeurRazide* serveur = ServeurActif())
        if (const qint32 exterieur = serveur->IdentExterieur(ident))
            serveur->Tcp()->EnvoyerReponseOrdreUtil(exterieur, code, valeur);
}

// ---- Disconnections

void THvClientRazide::TraiterDeconnexionApplicatif(qint32 ident, TypeModeDeconnexionApplicatif cause,
                                                   TDateTime date) {
    const qint32 propre = GetIdentConnexion();
    THvClient::TraiterDeconnexionApplicatif(ident, cause, date);
    THvServeurRazide* serveur = ServeurApparie();
    if (ident == 0 || ident == propre) {
        // The relay itself is sent away: both halves stop.
        Tcp()->Desactiver(MDA_Aucun, true);
        if (serveur) serveur->Desactiver(MDA_ArretFonctionServeur, kTransportUdp | kTransportTcp, true);
        return;
    }
    if (THvServeurRazide* actif = ServeurActif())
        if (const qint32 exterieur = actif->IdentExterieur(ident))
            actif->EnvoyerDeconnexionTcp(actif->TcpServeur().DestinationUnique(exterieur), cause);
}

void THvClientRazide::DeconnexionServeur(qint32 ident, qint32 identServeur) {
    // Without the data server the relay serves no one.
    if (THvServeurRazide* serveur = ServeurActif())
        serveur->Desactiver(MDA_ArretFonctionServeur, kTransportUdp | kTransportTcp, true);
    THvClient::DeconnexionServeur(ident, identServeur);
}
