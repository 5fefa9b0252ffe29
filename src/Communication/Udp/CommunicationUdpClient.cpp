/*
 * Keeps the table of present servers on top of the shared datagram transport. Activation empties
 * the table without notifying, binds through the base, then starts the presence timer and
 * broadcasts a first request. A datagram from an allowed new address adds a server through
 * ChercherPair. That server's presence signal is answered with a host request, and its host reply
 * fills the record. Changes reach the owner through Signaler, and deactivation empties the table
 * with notification.
 */
#include "Communication/Udp/CommunicationUdpClient.h"

#include "Communication/Ip/TraceReseau.h"

TCommunicationUdpClient::TCommunicationUdpClient(const TServicesTransport& services)
    : TCommunicationUdp(services), FServeurs(Creer<TXiServeurPresent>()) {
    // The exception is traced and not raised, so a failed broadcast cannot escape the timer
    // callback into the event loop.
    FTimerPresence = Minuteurs().CreerMinuteur([this] {
        try {
            DemanderPresence();
        } catch (const Exception& e) {
            TracerReseau(QStringLiteral("TCommunicationUdpClient(%x).DemanderPresence : %s"), {IdTrace(), e.Message()},
                         1);
        }
    });
    EnregistrerOrdre(CM_SIGNALER_PRESENCE,
                     TypeTraitementOrdre::De<&TCommunicationUdpClient::TraiterSignalementPresence>(this));
}

TCommunicationUdpClient::~TCommunicationUdpClient() {
    // Callbacks are cleared before deactivating, so the owner is not told of removals while this
    // object is being destroyed.
    SurChangementServeursPresents = nullptr;
    SurClientDeconnecte = nullptr;
    if (EstActif()) DesactiverCommunication(MDA_Aucun);
}

void TCommunicationUdpClient::Signaler() {
    if (SurChangementServeursPresents) SurChangementServeursPresents(*this);
}

bool TCommunicationUdpClient::LireServeur(qint32 ident, quint32& numero, TypeServeurIP& serveur) {
    numero = NumeroDe(*FServeurs, ident);
    // numero is set even on failure: 0 for an unknown ident, or the record number when Lire fails.
    return numero != 0 && FServeurs->Lire(numero, serveur);
}

// ---- Activation

bool TCommunicationUdpClient::ActiverCommunication() {
    TracerReseau(QStringLiteral("TCommunicationUdpClient(%x).ActiverCommunication (port serveur = \"%s\", adresse "
                                "serveur = \"%s\") --->"),
                 {IdTrace(), PortServeur, AdresseServeur}, 1);
    // The table is emptied without SignalerClientDeconnecte or Signaler, unlike ViderServeurs.
    ReinitialiserServeurs();
    const bool actif = TCommunicationUdp::ActiverCommunication();
    if (actif) {
        FTimerPresence->Demarrer(kDelaiPresence);
        // The first request goes out at once instead of after the 5 s period.
        DemanderPresence();
    }
    TracerReseau(QStringLiteral("TCommunicationUdpClient(%x).ActiverCommunication () <---"), {IdTrace()}, 1);
    return actif;
}

bool TCommunicationUdpClient::DesactiverCommunication(TypeModeDeconnexionApplicatif mode) {
    TracerReseau(QStringLiteral("TCommunicationUdpClient(%x).DesactiverCommunication () --->"), {IdTrace()}, 1);
    // The timer is stopped first, so no presence request is sent while the socket is being torn
    // down.
    FTimerPresence->Arreter();
    TCommunicationUdp::DesactiverCommunication(mode);
    ViderServeurs();
    TracerReseau(QStringLiteral("TCommunicationUdpClient(%x).DesactiverCommunication () <---"), {IdTrace()}, 1);
    return true;
}

// ---- Present servers

qint32 TCommunicationUdpClient::ChercherPair(const sockaddr_in& source) {
    // A known source only has its expiry restarted and moves to the most recent rank.
    if (const qint32 ident = RelancerPair(*FServeurs, source)) return ident;
    // The address is checked before making room, so a refused address never evicts a present
    // server.
    if (!AutoriserAdresse(source) || !PlacePourPair(FServeurs->NombreArticles(), source)) return 0;
    TypeServeurIP serveur;
    serveur.Adresse = TypeAdresseSocket::Depuis(source);
    serveur.IdentConnexion = NouvelIdent();
    // When the record cannot be created, no expiry is started and the datagram is dropped.
    if (FServeurs->Creer(serveur) == 0) return 0;
    DemarrerExpiration(serveur.IdentConnexion);
    Signaler();
    return serveur.IdentConnexion;
}

QList<sockaddr_in> TCommunicationUdpClient::AdressesPairs() { return AdressesDe(*FServeurs); }

bool TCommunicationUdpClient::AdressePair(qint32 ident, sockaddr_in& adresse) {
    return AdresseDe(*FServeurs, ident, adresse);
}

void TCommunicationUdpClient::RetirerPair(qint32 ident, bool notifier) {
    RetirerServeur(NumeroDe(*FServeurs, ident), notifier);
}

void TCommunicationUdpClient::RetirerServeur(quint32 numero, bool notifier) {
    // The owner is notified only when a record was actually removed.
    if (RetirerDe(*FServeurs, numero) && notifier) Signaler();
}

void TCommunicationUdpClient::ViderServeurs() {
    // Each server is reported through SignalerClientDeconnecte in RetirerDe, then the owner gets a
    // single change notification.
    if (ViderDe(*FServeurs)) Signaler();
}

void TCommunicationUdpClient::ReinitialiserServeurs() {
    OublierExpirations();
    FServeurs->Vider();
}

// ---- Handlers

bool TCommunicationUdpClient::TraiterSignalementPresence(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                                         QByteArrayView) {
    // A presence signal is answered with a host request to that server alone.
    DemanderHost(DestinationUnique(infos.IdentConnexion));
    return true;
}

bool TCommunicationUdpClient::TraiterHostRecu(const TypeContexteReception& contexte, const TypeInfosEchange& infos, quint32,
                                              QByteArrayView corps) {
    quint32 numero = 0;
    TypeServeurIP serveur;
    // An unknown ident, or a body whose size is not a server form, is ignored.
    if (!LireServeur(infos.IdentConnexion, numero, serveur) || !CorpsEnvoyerHost::EstFormeServeur(corps.size()))
        return true;
    const TypeEnvoiHostServeur host = ConvertirHostServeur(corps);
    // The host name is cut to its first 30 characters.
    serveur.Host = host.Host.ToString().left(30);
    serveur.Fichier = host.NomFichier.ToString();
    serveur.PortTCPEcoute = host.PortTCP;
    serveur.VersionBase = host.VersionBase.Valeur();
    // IdentifiantBase is taken only from a body of the full structure size; a shorter server form
    // keeps the value already in the table.
    if (corps.size() == qsizetype(sizeof(TypeEnvoiHostServeur))) serveur.IdentifiantBase = host.IdentifiantBase.ToString();
    serveur.Visible = true;
    FServeurs->Modifier(numero, serveur);
    // The owner gets the host callback before the change notification, and the callback's result
    // is returned.
    const bool resultat = SignalerHostServeurRecu(serveur.IdentConnexion, contexte.AdresseDistant, host);
    Signaler();
    return resultat;
}

bool TCommunicationUdpClient::TraiterDemandeHost(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                                 QByteArrayView) {
    // A host request is answered with this client's host, sent to the asker alone.
    EnvoyerHostClient(DestinationUnique(infos.IdentConnexion));
    return true;
}
