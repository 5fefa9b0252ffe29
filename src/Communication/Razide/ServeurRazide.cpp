/*
 * Passes what outside clients send up to the data server, on the paired client half's link, under
 * each client's inside ident. A direct connection is picked up at ConnexionServeur, and a child
 * announced by an outside intermediary at CommunicationPrete. Either way its row is written as not
 * ready and an inside connection is requested, unless the rows already exceed
 * kConnexionsInterieuresMax, in which case it is refused at once. The intermediary's number for a
 * child waits in FDemandeursEnfants until it is taken or the row disconnects. Every upward path
 * goes through DestinationAmont, and orders and exclusive-mode requests fall back to the base
 * server's handling when there is no pair or active link, or when the client is not logged in.
 */
#include "Communication/Razide/ServeurRazide.h"

#include "Communication/Razide/ClientRazide.h"

#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsIdentConnexion.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Trames/TranscodeurFlux.h"

// The reason traced and scored for a message that arrives before the inside connection exists: %d
// takes the outside ident and %s the order's name.
ORVO_CHAINE_RESSOURCE(ServeurRazide, IdentInterieurInconnu_DS,
                      u"Connexion #%d : %s avant que le serveur de données ne lui ait donné une connexion")

THvServeurRazide::THvServeurRazide(const TServicesTransport& services) : THvServeur(services) {
    Role = 2;
    TcpServeur().EnfantsMax = kEnfantsParIntermediaire;
    TcpServeur().EnfantsIntermediairesMax = kEnfantsIntermediaires;
}

THvServeurRazide::~THvServeurRazide() = default;

// dynamic_cast yields null when nothing is paired or Apparie is of another type; callers here
// either check it or use it only after DestinationAmont has succeeded, and DestinationAmont checks
// it itself.
THvClientRazide* THvServeurRazide::ClientApparie() const { return dynamic_cast<THvClientRazide*>(Apparie); }

// ---- Up

bool THvServeurRazide::DestinationAmont(qint32 identExterieur, quint32 ordreId, TypeInfosEchange& destination) {
    THvClientRazide* client = ClientApparie();
    if (!client || !client->TcpActif()) return false;
    TXiClientConnecte& lignes = TcpServeur().ClientsConnectes();
    const quint32 numero = lignes.NumeroDepuisIdent(identExterieur);
    // NumeroDepuisIdent gives 0 for an ident with no row; such a message is dropped silently,
    // unlike one whose row exists but has no inside ident yet.
    if (numero == 0) return false;
    const TypeClientIP& ligne = lignes.Donnees(numero);
    // The row is known but m is not: the message is traced at level 2 and scored as a failed data
    // exchange, with a reason naming the connection and the order.
    if (ligne.IdentConnexionServeur == 0) {
        const QString raison = Format(ServeurRazide_RS_IdentInterieurInconnu_DS.Texte(),
                                      {identExterieur, TcpServeur().NomOrdre(ordreId)});
        TracerReseau(QStringLiteral("THvServeurRazide(%x) : %s"), {quint64(quintptr(this)), raison}, 2);
        ScorerClient(ligne, CommunicationIp_RS_EvenementEchangeDonnees.Texte(), true, raison);
        return false;
    }
    // The destination is m alone, on the client half's link.
    destination = client->TcpClient().DestinationUnique(ligne.IdentConnexionServeur);
    return true;
}

// ---- A new outside connection asks for its inside one

void THvServeurRazide::DemanderConnexionInterieure(quint32 numero, TypeClientIP& client) {
    // The data server would leave it unanswered.
    if (TcpServeur().ClientsConnectes().NombreArticles() > quint32(kConnexionsInterieuresMax)) {
        // The test is strict: with the row count exactly at kConnexionsInterieuresMax the request
        // still goes up, and only a count one higher is refused.
        RefuserConnexion(numero, client);
        return;
    }
    // The row is marked not ready and written back before the request goes up; with no client half
    // paired, the row stays written that way and no request leaves.
    client.ConnexionPrete = false;
    TcpServeur().EcrireClient(numero, client, false);
    if (THvClientRazide* apparie = ClientApparie())
        apparie->TcpClient().EnvoyerDemandeIdentConnexion(client.IdentConnexion, client.Adresse.EnSockAddrIn());
}

void THvServeurRazide::ConnexionServeur(qint32 ident, qint32 identServeur) {
    quint32 numero = 0;
    TypeClientIP client;
    if (TcpServeur().LireClient(ident, numero, client)) {
        // The relay's profile is stamped on the row before the request; the base handling runs
        // afterwards whether or not the row was found.
        client.IdentProfilServeur = GetIdentProfilServeur();
        DemanderConnexionInterieure(numero, client);
    }
    THvServeur::ConnexionServeur(ident, identServeur);
}

void THvServeurRazide::CommunicationPrete(qint32 ident, qint32 demandeur) {
    // A child announced by an outside intermediary (a direct connection's
    // road began at its acceptance).
    quint32 numero = 0;
    TypeClientIP client;
    if (demandeur != 0 && TcpServeur().LireClient(ident, numero, client) && !client.EstRacine() &&
        client.IdentConnexionServeur == 0) {
        // Only a non-root row without m, announced with a nonzero number, is recorded; a second
        // announcement for the same ident overwrites the stored number.
        FDemandeursEnfants[ident] = demandeur;
        DemanderConnexionInterieure(numero, client);
    }
    THvServeur::CommunicationPrete(ident, demandeur);
}

// Taking the number erases the entry, so a second call for the same ident returns 0.
qint32 THvServeurRazide::PrendreDemandeurEnfant(qint32 identExterieur) {
    const auto trouve = FDemandeursEnfants.find(identExterieur);
    if (trouve == FDemandeursEnfants.end()) return 0;
    const qint32 demandeur = trouve->second;
    FDemandeursEnfants.erase(trouve);
    return demandeur;
}

void THvServeurRazide::ClientDeconnecte(qint32 ident, qint32 identServeur) {
    // The stored number is dropped with its row, so no entry outlives the connection it was for.
    FDemandeursEnfants.erase(ident);
    THvServeur::ClientDeconnecte(ident, identServeur);
}

void THvServeurRazide::RecevoirHostClient(qint32 ident, const TypeEnvoiHostClient& host) {
    TypeInfosEchange destination;
    // The host record goes up only when a destination exists, while the base handling runs in
    // every case.
    if (DestinationAmont(ident, CM_ENVOYER_HOST, destination))
        ClientApparie()->Tcp()->EnvoyerOrdre(destination, CM_ENVOYER_HOST, CorpsEnvoyerHost::EcrireClient(host));
    THvServeur::RecevoirHostClient(ident, host);
}

// ---- Handshake and login, passed up unchanged

bool THvServeurRazide::TraiterIdentification(qint32 ident, QByteArrayView corps) {
    TypeInfosEchange destination;
    if (DestinationAmont(ident, CM_DEMANDER_IDENTIFICATION, destination))
        ClientApparie()->TcpClient().EnvoyerIdentificationBrute(destination.IdentConnexion, corps);
    // Always true: the body is passed up unread, as raw bytes on m.
    return true;
}

bool THvServeurRazide::TraiterAuthentification(qint32 ident, QByteArrayView corps) {
    TypeInfosEchange destination;
    if (DestinationAmont(ident, CM_DEMANDER_AUTHENTIFICATION, destination))
        ClientApparie()->TcpClient().EnvoyerAuthentificationBrute(destination.IdentConnexion, corps);
    return true;
}

bool THvServeurRazide::RetransmettreLogin(qint32 ident, quint32, TypeStatutConnection statut) {
    // Without a pair this returns false; with one it returns true even when DestinationAmont
    // dropped the request.
    if (!ClientApparie()) return false;
    // Under the relay's own profile, whatever the client asked for.
    TypeInfosEchange destination;
    if (DestinationAmont(ident, CM_DEMANDER_LOGIN, destination))
        ClientApparie()->TcpClient().EnvoyerDemandeLogin(GetIdentProfilServeur(), destination.IdentConnexion, statut);
    return true;
}

void THvServeurRazide::LoginAnnule(const TypeClientIP& client) {
    TypeInfosEchange destination;
    if (DestinationAmont(client.IdentConnexion, CM_ANNULER_LOGIN, destination))
        ClientApparie()->TcpClient().EnvoyerAnnulationLogin(destination.IdentConnexion);
}

// ---- Orders

void THvServeurRazide::RetransmettreOrdre(const TypeCorpsEnvoyerOrdreReseau& requete) {
    THvClientRazide* client = ClientApparie();
    // Without a paired, active upper link the order is handled as on a plain server.
    if (!client || !client->TcpActif()) {
        THvServeur::RetransmettreOrdre(requete);
        return;
    }
    // The same order under the inside destination.
    TypeCorpsEnvoyerOrdreReseau monte = requete;
    // DestinationAmont writes the inside destination straight into the copy's Destination; on
    // failure nothing is sent.
    if (DestinationAmont(requete.Destination.IdentConnexion, CM_ENVOYER_OrdreReseau, monte.Destination))
        client->Tcp()->EnvoyerOrdreReseau(monte);
}

void THvServeurRazide::RecevoirOrdreVolumineux(const TypeCorpsEnvoyerOrdreReseau& requete,
                                               std::unique_ptr<TTranscodeurFlux>& transcodeur,
                                               std::function<void(const QString&)> echec) {
    // What RecevoirOrdre passes up goes up as a stream, off the event loop:
    // a logged-in client's order for a party of the data server, the link
    // up. The rest ends as on a server's own road.
    THvClientRazide* client = ClientApparie();
    if (OrdreVolumineuxLuEntier(requete) || requete.Destination.Genre != GE_Unique || !client ||
        !client->TcpActif()) {
        THvServeur::RecevoirOrdreVolumineux(requete, transcodeur, std::move(echec));
        return;
    }
    // The transcoder is taken only on the upward path, because the fallback above hands the
    // caller's pointer to the base intact; once taken, a failed DestinationAmont returns with the
    // stream destroyed here.
    std::unique_ptr<TTranscodeurFlux> pris = std::move(transcodeur);
    // The body's head names the inside destination, as EnvoyerOrdreReseau writes it.
    TypeCorpsEnvoyerOrdreReseau monte = requete;
    if (!DestinationAmont(requete.Destination.IdentConnexion, CM_ENVOYER_OrdreReseau, monte.Destination)) return;
    const qsizetype taille = qsizetype(sizeof(TypeEnteteEnvoyerOrdreReseau));
    QByteArray prefixe = pris->Prefixe().toByteArray();
    // The first head-sized bytes of the prefix become a new head carrying the inside destination
    // and the body size minus the head: with a 20-byte head and a 1,000-byte body, the size
    // written is 980.
    prefixe.replace(0, taille, monte.EcrireEntete(quint32(qsizetype(pris->TailleCorps()) - taille)));
    pris->RemplacerPrefixe(std::move(prefixe));
    client->TcpClient().EnvoyerOrdreReseauEnFlux(monte.Destination, std::move(pris), std::move(echec));
}

// ---- Exclusive mode, decided by the data server

bool THvServeurRazide::DemanderModeExclusif(qint32 ident, quint8 valeur) {
    TypeInfosEchange destination;
    // A request that cannot go up is dropped with true, before the login check and without the
    // base's refusal.
    if (!DestinationAmont(ident, CM_DEMANDER_MODE_EXCLUSIF, destination)) return true;
    // Refused here before login: nothing but the handshake goes up.
    if (!Logue(ident)) return THvServeur::DemanderModeExclusif(ident, valeur);
    ClientApparie()->TcpClient().EnvoyerDemandeModeExclusif(destination, valeur);
    return true;
}

bool THvServeurRazide::QuitterModeExclusif(qint32 ident, quint8 valeur, quint8 secondeValeur) {
    TypeInfosEchange destination;
    if (!DestinationAmont(ident, CM_QUITTER_MODE_EXCLUSIF, destination)) return true;
    // Same order as DemanderModeExclusif: a drop returns true, and a client not logged in gets the
    // base handling.
    if (!Logue(ident)) return THvServeur::QuitterModeExclusif(ident, valeur, secondeValeur);
    ClientApparie()->TcpClient().EnvoyerQuitterModeExclusif(destination, valeur, secondeValeur, false);
    return true;
}

// ---- What the data server tells of outside clients

void THvServeurRazide::SignalerChargementBase(qint32 identInterieur, TypeGenreBaseDemandee genre,
                                              const QString& texte) {
    // An inside ident with no outside row changes nothing.
    const qint32 exterieur = IdentExterieur(identInterieur);
    if (exterieur != 0) TcpServeur().ChangerBaseDemandee(exterieur, genre, texte);
}

void THvServeurRazide::SignalerRequeteServeur(bool debut) {
    // Nothing is signalled while this half's TCP is down.
    if (!TcpActif()) return;
    if (debut)
        SignalerDebutRequete();
    else
        SignalerFinRequete();
}
