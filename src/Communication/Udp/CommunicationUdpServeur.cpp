/*
 * Keeps the table of present clients on top of the shared datagram transport. Activation resets
 * the table without notifying, binds through the base and, when an owner watches for other
 * servers, broadcasts a presence request on its own port. A datagram from an allowed new address
 * creates a client dated by the timers' clock, starts its expiry, notifies the owner and asks that
 * client for its host record. The host answer fills the record's kind, host and version. A
 * presence request carrying this application's exact name is answered with a presence signal to
 * the asker alone.
 */
#include "Communication/Udp/CommunicationUdpServeur.h"

#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsPresence.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Plateforme/Rtl/Ansi.h"

TCommunicationUdpServeur::TCommunicationUdpServeur(const TServicesTransport& services)
    : TCommunicationUdp(services), FClients(Creer<TXiClientPresent>()), FLimiteur(Minuteurs().Horloge()) {
    // DemanderPresence sends GenreApplication, so this server's requests carry the server kind.
    GenreApplication = GP_Serveur;
    EnregistrerOrdre(CM_DEMANDER_PRESENCE,
                     TypeTraitementOrdre::De<&TCommunicationUdpServeur::TraiterDemandePresence>(this));
    EnregistrerOrdre(CM_SIGNALER_PRESENCE,
                     TypeTraitementOrdre::De<&TCommunicationUdpServeur::TraiterSignalementPresence>(this));
}

TCommunicationUdpServeur::~TCommunicationUdpServeur() {
    SurChangementClientsPresents = nullptr;
    SurClientDeconnecte = nullptr;
    if (EstActif()) DesactiverCommunication(MDA_Aucun);
    // The table is emptied even when the transport is inactive; with the change callback cleared,
    // Signaler does nothing here.
    ViderClients();
}

void TCommunicationUdpServeur::Signaler() {
    if (SurChangementClientsPresents) SurChangementClientsPresents(*this);
}

bool TCommunicationUdpServeur::LireClient(qint32 ident, quint32& numero, TypeClientIP& client) {
    numero = NumeroDe(*FClients, ident);
    return numero != 0 && FClients->Lire(numero, client);
}

// ---- Activation

bool TCommunicationUdpServeur::ActiverCommunication() {
    TracerReseau(QStringLiteral("TCommunicationUdpServeur(%x).ActiverCommunication (port serveur = \"%s\", adresse "
                                "serveur = \"%s\") --->"),
                 {IdTrace(), PortLocal, AdresseLocale}, 1);
    ReinitialiserClientsPresents();
    const bool actif = TCommunicationUdp::ActiverCommunication();
    if (actif && SurDetectionServeurPresent) {
        // Broadcasts go to PortServeur, so copying PortLocal into it makes the request reach
        // servers bound to the same port.
        PortServeur = PortLocal;
        DemanderPresence();
    }
    TracerReseau(QStringLiteral("TCommunicationUdpServeur(%x).ActiverCommunication () <---"), {IdTrace()}, 1);
    return actif;
}

bool TCommunicationUdpServeur::DesactiverCommunication(TypeModeDeconnexionApplicatif mode) {
    TracerReseau(QStringLiteral("TCommunicationUdpServeur(%x).DesactiverCommunication () --->"), {IdTrace()}, 1);
    TCommunicationUdp::DesactiverCommunication(mode);
    ViderClients();
    TracerReseau(QStringLiteral("TCommunicationUdpServeur(%x).DesactiverCommunication () <---"), {IdTrace()}, 1);
    return true;
}

// ---- Present clients

qint32 TCommunicationUdpServeur::ChercherPair(const sockaddr_in& source) {
    if (const qint32 ident = RelancerPair(*FClients, source)) return ident;
    // The address is checked before making room, so a refused address never evicts a present
    // client.
    if (!AutoriserAdresse(source) || !PlacePourPair(FClients->NombreArticles(), source)) return 0;
    const qint32 ident = NouvelIdent();
    TypeClientIP client = NouveauClientIP(ident, ident, TypeAdresseSocket::Depuis(source),
                                          DateHeureLocale(Minuteurs().Horloge().Maintenant()));
    client.Proto = UDP;
    // When the record cannot be created, no expiry starts and the datagram is dropped.
    if (FClients->Creer(client) == 0) return 0;
    DemarrerExpiration(ident);
    Signaler();
    // A host request goes to each new client at once; its answer lands in TraiterHostRecu.
    DemanderHost(DestinationUnique(ident));
    return ident;
}

QList<sockaddr_in> TCommunicationUdpServeur::AdressesPairs() { return AdressesDe(*FClients); }

bool TCommunicationUdpServeur::AdressePair(qint32 ident, sockaddr_in& adresse) {
    return AdresseDe(*FClients, ident, adresse);
}

void TCommunicationUdpServeur::RetirerPair(qint32 ident, bool notifier) {
    RetirerClient(NumeroDe(*FClients, ident), notifier);
}

void TCommunicationUdpServeur::RetirerClient(quint32 numero, bool notifier) {
    if (RetirerDe(*FClients, numero) && notifier) Signaler();
}

void TCommunicationUdpServeur::ViderClients() {
    if (ViderDe(*FClients)) Signaler();
}

void TCommunicationUdpServeur::ReinitialiserClientsPresents() {
    OublierExpirations();
    FClients->Vider();
}

// ---- Handlers

bool TCommunicationUdpServeur::TraiterDemandePresence(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                                      QByteArrayView corps) {
    const TypeCorpsDemanderPresence demande = TypeCorpsDemanderPresence::Lire(corps);
    // Byte for byte, case included: a name of more than 10 characters never matches.
    if (demande.NomApplication.ToAnsiString() != TexteVersAnsi(NomApplication())) return true;
    // Sent with no body; a server receiving the signal acts only on an empty body.
    EnvoyerOrdre(DestinationUnique(infos.IdentConnexion), CM_SIGNALER_PRESENCE);
    return true;
}

bool TCommunicationUdpServeur::TraiterSignalementPresence(const TypeContexteReception& contexte, const TypeInfosEchange& infos,
                                                          quint32, QByteArrayView corps) {
    quint32 numero = 0;
    TypeClientIP client;
    // Only an empty body from a known peer, with an owner listening, reaches
    // SurDetectionServeurPresent.
    if (corps.isEmpty() && SurDetectionServeurPresent && LireClient(infos.IdentConnexion, numero, client))
        SurDetectionServeurPresent(*this, contexte.AdresseDistant, client);
    return false;
}

bool TCommunicationUdpServeur::TraiterHostRecu(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                               QByteArrayView corps) {
    quint32 numero = 0;
    TypeClientIP client;
    // An unknown ident, or a body whose size is not a client form, is ignored.
    if (!LireClient(infos.IdentConnexion, numero, client) || !CorpsEnvoyerHost::EstFormeClient(corps.size())) return true;
    const TypeEnvoiHostClient host = CorpsEnvoyerHost::LireClient(corps);
    client.GenreClient = TypeGenreProcess(host.Genre);
    client.Host = host.Host.ToString();
    client.Version = host.Version.Valeur();
    FClients->Modifier(numero, client);
    // The owner gets the host callback first, then the change notification.
    SignalerHostClientRecu(client.IdentConnexion, host);
    Signaler();
    return true;
}

bool TCommunicationUdpServeur::TraiterDemandeHost(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                                  QByteArrayView) {
    // A host request is answered with this server's host, sent to the asker alone.
    EnvoyerHostServeur(DestinationUnique(infos.IdentConnexion));
    return true;
}
