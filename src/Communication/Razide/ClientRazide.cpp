// The client half: its wiring, and what the data server sends, treated
// here when it is for the relay itself, else handed to the server half.

#include "Communication/Razide/ClientRazide.h"

#include "Communication/Razide/ServeurRazide.h"

#include "Communication/Messages/CorpsModeExclusif.h"
#include "Objets/Outils/RechercheReseau.h"

THvClientRazide::THvClientRazide(const TServicesTransport& services) : THvClient(services) {
    Role = 2;
    // The data server sends the same user base to each client that logs in.
    Tcp()->GarderCorpsRecus(true);
    // A large reply for an outside client goes down as a stream, off the
    // event loop, on the road RecevoirReponse gives it.
    Tcp()->SurMessageVolumineux = [this](const TypeContexteReception& contexte, const TypeInfosEchange& source,
                                         const TypeMessageRecu& message,
                                         std::unique_ptr<TTranscodeurFlux>& transcodeur) {
        if (message.OrdreId != CM_REPONDRE_OrdreReseau || source.IdentConnexion == GetIdentConnexion()) return true;
        THvServeurRazide* serveur = ServeurApparie();
        if (!serveur || !TcpActif()) return true;
        serveur->DescendreReponseEnFlux(source.IdentConnexion, transcodeur, Tcp()->SignalementDiffere(contexte));
        return true;
    };
}

THvClientRazide::~THvClientRazide() = default;

void Apparier(THvServeurRazide& serveur, THvClientRazide& client) {
    serveur.Apparie = &client;
    client.Apparie = &serveur;
}

THvServeurRazide* THvClientRazide::ServeurApparie() const { return dynamic_cast<THvServeurRazide*>(Apparie); }

qint32 THvClientRazide::IdentCorrespondant(qint32 identInterieur) const {
    THvServeurRazide* serveur = ServeurApparie();
    return serveur ? serveur->IdentExterieur(identInterieur) : 0;
}

THvServeurRazide* THvClientRazide::ServeurActif() const {
    THvServeurRazide* serveur = ServeurApparie();
    return serveur && serveur->TcpActif() ? serveur : nullptr;
}

// ---- The road of a new outside client

void THvClientRazide::IdentAttribue(qint32 identExterieur, qint32 identInterieur) {
    THvServeurRazide* serveur = ServeurApparie();
    if (identExterieur == 0 || !serveur) return;
    // The data server has no connection left for it.
    if (identInterieur == 0) {
        serveur->ConnexionInterieureRefusee(identExterieur);
        return;
    }
    if (serveur->ConnexionInterieureAttribuee(identExterieur, identInterieur)) return;
    // Its row went before (an intermediary's child, with its
    // intermediary): the data server lets its connection go too.
    if (identInterieur != 0 && identInterieur != GetIdentConnexion())
        EnvoyerDeconnexionTcp(TcpClient().DestinationUnique(identInterieur), MDA_Silencieux);
}

void THvClientRazide::CommunicationPrete(qint32 ident, qint32 demandeur) {
    if (ident != GetIdentConnexion() && TcpActif())
        if (THvServeurRazide* serveur = ServeurApparie()) serveur->ConnexionInterieurePrete(ident);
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
        serveur->DescendreHostServeur(ident, host);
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
    if (THvServeurRazide* serveur = ServeurApparie()) serveur->DescendreReponseOrdreUtil(ident, code, valeur);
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
    if (serveur) serveur->DescendreDeconnexion(ident, cause);
}

void THvClientRazide::DeconnexionServeur(qint32 ident, qint32 identServeur) {
    // Without the data server the relay serves no one.
    if (THvServeurRazide* serveur = ServeurActif())
        serveur->Desactiver(MDA_ArretFonctionServeur, kTransportUdp | kTransportTcp, true);
    THvClient::DeconnexionServeur(ident, identServeur);
}

// ---- Handshake and login answers: the relay's own, or an outside client's

bool THvClientRazide::ReponseIdentification(qint32 ident, QByteArrayView corps) {
    if (ident == GetIdentConnexion()) return THvClient::ReponseIdentification(ident, corps);
    if (THvServeurRazide* serveur = ServeurApparie(); serveur && corps.size() >= kTailleMinReponseIdentification)
        serveur->DescendreReponseIdentification(ident, corps);
    return true;
}

bool THvClientRazide::ReponseAuthentification(qint32 ident, QByteArrayView corps) {
    if (ident == GetIdentConnexion()) return THvClient::ReponseAuthentification(ident, corps);
    if (THvServeurRazide* serveur = ServeurApparie()) serveur->DescendreReponseAuthentification(ident, corps);
    return true;
}

bool THvClientRazide::ReponseLogin(qint32 ident, QByteArrayView corps) {
    if (ident == GetIdentConnexion()) return THvClient::ReponseLogin(ident, corps);
    if (THvServeurRazide* serveur = ServeurApparie()) serveur->DescendreReponseLogin(ident, corps);
    return true;
}

// ---- Orders and their replies

void THvClientRazide::RecevoirOrdre(TypeTransport transport, const sockaddr_in& source,
                                    const TypeCorpsEnvoyerOrdreReseau& requete) {
    // What is for the relay itself (its own ident, the broadcasts) runs here,
    // and what may be for an outside client goes down.
    THvClient::RecevoirOrdre(transport, source, requete);
    if (transport != TypeTransport::Tcp || !DesigneAutreQue(requete.Destination, GetIdentConnexion())) return;
    if (THvServeurRazide* serveur = ServeurApparie()) serveur->DescendreOrdre(requete);
}

void THvClientRazide::RecevoirReponse(TypeTransport transport, const TypeInfosEchange& source, const QString& nomClasse,
                                      QByteArrayView reponse) {
    if (transport != TypeTransport::Tcp || source.IdentConnexion == GetIdentConnexion()) {
        THvClient::RecevoirReponse(transport, source, nomClasse, reponse);
        return;
    }
    if (!TcpActif()) return;
    if (THvServeurRazide* serveur = ServeurApparie())
        serveur->DescendreReponse(source.IdentConnexion, nomClasse, reponse);
}

// ---- Server messages

bool THvClientRazide::ReceptionMessageDe(const TypeMessageStr& message, qint32 source) {
    THvServeurRazide* serveur = ServeurApparie();
    if (!serveur) return THvClient::ReceptionMessageDe(message, source);
    serveur->DescendreMessage(message, source, source == 0 || source == GetIdentConnexion());
    return true;
}

// ---- Exclusive mode

bool THvClientRazide::ReponseDemandeModeExclusif(qint32 ident, QByteArrayView corps) {
    return PasserReponseModeExclusif(true, ident, corps);
}

bool THvClientRazide::ReponseLiberationModeExclusif(qint32 ident, QByteArrayView corps) {
    return PasserReponseModeExclusif(false, ident, corps);
}

bool THvClientRazide::PasserReponseModeExclusif(bool demande, qint32 ident, QByteArrayView corps) {
    if (THvServeurRazide* serveur = ServeurApparie())
        serveur->DescendreReponseModeExclusif(demande, ident, TypeCorpsValeurModeExclusif::Lire(corps).Valeur);
    return true;
}

bool THvClientRazide::ModeExclusifModifie(qint32 ident, QByteArrayView corps) {
    const TypeCorpsModeExclusifModifie modifie = TypeCorpsModeExclusifModifie::Lire(corps);
    if (THvServeurRazide* serveur = ServeurApparie()) serveur->DescendreModeExclusifModifie(ident, modifie);
    return true;
}

bool THvClientRazide::VerrouModeExclusifModifie(qint32 ident, QByteArrayView corps) {
    const TypeCorpsVerrouModeExclusifModifie modifie = TypeCorpsVerrouModeExclusifModifie::Lire(corps);
    if (THvServeurRazide* serveur = ServeurApparie()) serveur->DescendreVerrouModeExclusifModifie(ident, modifie);
    return true;
}
