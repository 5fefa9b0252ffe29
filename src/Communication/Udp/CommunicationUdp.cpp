/*
 * Holds the datagram machinery that the client and server share: one socket, the present peers
 * with their expiry timers, and sending by kind of destination. A read event on the socket posts a
 * zero-delay timer. TraiterDatagrammes then reads a bounded batch and hands each datagram to
 * TraiterDatagramme. That method filters the source, gets the peer's ident from the subclass
 * through ChercherPair, and feeds the bytes to the codec under that ident. FExpirations and
 * FParEcoute share state: each tracked ident has one timer and one list node, ordered from least
 * to most recently heard, and PlacePourPair evicts from that order. Sends go out through Envoyer,
 * which turns socket failures into exceptions through RaiseErreurUdp.
 */
#include "Communication/Udp/CommunicationUdp.h"

#include "Communication/Adresses/AdresseIP.h"
#include "Communication/Adresses/ExceptionsReseau.h"
#include "Communication/Adresses/Ports.h"
#include "Communication/Ip/TraceReseau.h"
#include "Communication/Messages/CorpsOrdreReseau.h"
#include "Communication/Messages/CorpsPresence.h"

TCommunicationUdp::TCommunicationUdp(const TServicesTransport& services)
    : TCommunicationIp(UDP, services), FDatagramme(kTailleDatagrammeMax, Qt::Uninitialized) {
    InitialiserInfosFluxDonnees(InfosFluxDonnees);
    // PosterTraitement starts this timer from the socket's read event, so datagrams are processed
    // by the event loop and not inside the socket's callback.
    FTraitement = Minuteurs().CreerMinuteur([this] { TraiterDatagrammes(); }, true);
    // Network order requests and their replies are dispatched by code to the two private handlers
    // bound to this object.
    EnregistrerOrdre(CM_ENVOYER_OrdreReseau, TypeTraitementOrdre::De<&TCommunicationUdp::TraiterOrdreReseauUdp>(this));
    EnregistrerOrdre(CM_REPONDRE_OrdreReseau,
                     TypeTraitementOrdre::De<&TCommunicationUdp::TraiterReponseOrdreReseau>(this));
}

TCommunicationUdp::~TCommunicationUdp() = default;

quint16 TCommunicationUdp::PortLie() const { return FSocket ? FSocket->Port() : 0; }

// ---- Activation

bool TCommunicationUdp::ActiverCommunication() {
    TracerReseau(QStringLiteral("TCommunicationUdp(%x).ActiverCommunication (port local = \"%s\", adresse locale = "
                                "\"%s\") --->"),
                 {IdTrace(), PortLocal, AdresseLocale}, 1);
    // Each activation gets a new socket. The events are set before binding, and the stored error
    // is zeroed afterwards, so a code left from an earlier socket cannot fail this activation.
    FSocket = FabriqueSockets().CreerSocketUdp();
    FSocket->DefinirEvenements({[this] { PosterTraitement(); }, [this](qint32 code) { FCodeErreurUdp = code; }});
    FCodeErreurUdp = 0;
    FSocket->EffacerErreur();
    bool actif = false;
    try {
        // A port that does not convert leaves through the catch below, which drops the socket
        // before the exception goes on.
        const quint16 port = ConvertirPortOuLever(PortLocal, QStringLiteral("udp"));
        // An AdresseLocale that does not parse binds to address 0, which is every local interface.
        const std::optional<TIPAddress> locale = TIPAddress::Parse(AdresseLocale);
        if (!FSocket->Lier(AdresseSocket(locale ? locale->ValeurOrdonnee() : 0, port))) {
            FCodeErreurUdp = FSocket->DerniereErreur();
            RaiseErreurUdp();
        }
        // A would-block bind error returns from RaiseErreurUdp without throwing but leaves
        // FCodeErreurUdp set, so activation still fails here and the socket is dropped.
        actif = FCodeErreurUdp == 0 && TCommunicationIp::ActiverCommunication();
    } catch (...) {
        FSocket.reset();
        throw;
    }
    // An inactive transport keeps no socket, which is why PortLie then reports 0.
    if (!actif) FSocket.reset();
    TracerReseau(QStringLiteral("TCommunicationUdp(%x).ActiverCommunication () <---"), {IdTrace()}, 1);
    return actif;
}

bool TCommunicationUdp::DesactiverCommunication(TypeModeDeconnexionApplicatif mode) {
    TracerReseau(QStringLiteral("TCommunicationUdp(%x).DesactiverCommunication () --->"), {IdTrace()}, 1);
    try {
        TCommunicationIp::DesactiverCommunication(mode);
    } catch (const Exception& e) {
        // A peer we cannot tell goes all the same.
        TracerReseau(QStringLiteral("TCommunicationUdp(%x) : %s"), {IdTrace(), e.Message()}, 1);
    }
    // The socket is closed only after the base has run, because Envoyer drops every send once
    // FSocket is empty.
    if (FSocket) FSocket->Fermer();
    FSocket.reset();
    // A pass already posted is stopped; had it run, it would have found no socket and read
    // nothing.
    FTraitement->Arreter();
    TracerReseau(QStringLiteral("TCommunicationUdp(%x).DesactiverCommunication () <---"), {IdTrace()}, 1);
    return true;
}

void TCommunicationUdp::RaiseErreurUdp() {
    // The stored code wins. Otherwise the socket's last error is asked, and with no socket the
    // code is 0, so nothing is raised.
    const qint32 code = FCodeErreurUdp != 0 ? FCodeErreurUdp : (FSocket ? FSocket->DerniereErreur() : 0);
    switch (code) {
    // Would-block is not a failure on a non-blocking socket.
    case 0:
    case kErreurUdpBloquante:
        return;
    case kErreurUdpAdresseUtilisee:
        throw EActivationImpossible(PortLocal);
    case kErreurUdpNomSansAdresse:
        throw EConversionPortImpossible(PortLocal);
    default:
        throw EErreurReseau(code, AdresseLocale);
    }
}

namespace {

// A peer can be answered: a port, and an address that is neither
// unspecified, multicast nor a broadcast.
bool SourceUnicast(const sockaddr_in& source) {
    const quint32 adresse = ntohl(source.sin_addr.s_addr);
    return source.sin_port != 0 && adresse != 0 && adresse != 0xFFFFFFFFu && (adresse >> 28) != 0xE;
}

}  // namespace

// ---- Receiving

void TCommunicationUdp::SansException(const QString& lieu, const std::function<void()>& action) {
    // Called from the event loop: no exception crosses it.
    try {
        action();
    } catch (const Exception& e) {
        TracerReseau(QStringLiteral("TCommunicationUdp(%x).%s : %s"), {IdTrace(), lieu, e.Message()}, 1);
    } catch (const std::exception& e) {
        TracerReseau(QStringLiteral("TCommunicationUdp(%x).%s : %s"),
                     {IdTrace(), lieu, QString::fromLocal8Bit(e.what())}, 1);
    }
}

void TCommunicationUdp::PosterTraitement() {
    // An active timer means a pass is already due, so a burst of read events collapses into one
    // pass, run at delay 0 on the next turn of the event loop.
    if (!FTraitement->EstActif()) FTraitement->Demarrer(0);
}

void TCommunicationUdp::TraiterDatagrammes() {
    // FSocket is tested on each turn because a handler may deactivate the transport and drop the
    // socket.
    for (int n = 0; n < kDatagrammesParPassage && FSocket && FSocket->DatagrammeEnAttente(); ++n) {
        sockaddr_in source{};
        const qint64 lus = FSocket->Recevoir(FDatagramme.data(), kTailleDatagrammeMax, source);
        // A failed read ends the pass; datagrams still waiting are retried by the repost below.
        if (lus < 0) break;
        // The next datagram is read whatever became of this one.
        SansException(QStringLiteral("TraiterDatagramme"),
                      [&] { TraiterDatagramme(QByteArrayView(FDatagramme.constData(), lus), source); });
    }
    // With 100 datagrams waiting, 64 are handled now and the remaining 36 on the next pass, so a
    // flood cannot hold the event loop.
    if (FSocket && FSocket->DatagrammeEnAttente()) PosterTraitement();
}

void TCommunicationUdp::TraiterDatagramme(QByteArrayView datagramme, const sockaddr_in& source) {
    // The limiter before any other work; then our own broadcast coming back
    // (the port first: it is cheap).
    if (!AccepterDatagramme() || datagramme.isEmpty()) return;
    // A datagram from our own bound port on one of our addresses is our own broadcast coming back.
    if (FSocket && ntohs(source.sin_port) == FSocket->Port() && FSocket->EstAdresseLocale(source)) return;
    if (!SourceUnicast(source)) {
        ++FSourcesRefusees;
        TracerReseau(QStringLiteral("TCommunicationUdp(%x, %s) : source refusée"), {IdTrace(), TexteAdresse(source)}, 2);
        return;
    }
    // ChercherPair may restart a known peer's expiry, create a new peer or evict an old one; 0
    // drops the datagram.
    const qint32 pair = ChercherPair(source);
    if (pair == 0) return;
    // The present peer is the source: its messages are handled under its ident.
    TypeContexteReception contexte;
    contexte.Cle = pair;
    contexte.IdentConnexion = pair;
    contexte.AdresseDistant = source;
    // The body limit is the datagram size itself, so no frame can claim more than one datagram
    // holds.
    contexte.TailleMaxCorps = quint32(kTailleDatagrammeMax);
    // Its own queue: a nested wait inside a handler reads later datagrams
    // meanwhile; what is left after the last whole frame goes with it.
    const Ref<TBufferDynamique> reception = CreerRef<TBufferDynamique>();
    reception->Put(datagramme);
    Codec().TraiterDonneesRecues(*reception, contexte);
}

bool TCommunicationUdp::TraiterDeconnexion(const TypeContexteReception&, const TypeInfosEchange& infos, quint32, QByteArrayView) {
    // The owner is told through the peer's removal.
    RetirerPair(infos.IdentConnexion, true);
    return false;
}

bool TCommunicationUdp::PlacePourPair(qsizetype presents, const sockaddr_in& source) {
    // A cap of 0 or less refuses every new source, while known peers still get through
    // RelancerPair, which ChercherPair calls first.
    if (NombreMaxPairsPresents <= 0) {
        ++FSourcesRefusees;
        TracerReseau(QStringLiteral("TCommunicationUdp(%x, %s) : aucun pair présent admis, source refusée"),
                     {IdTrace(), TexteAdresse(source)}, 2);
        return false;
    }
    // Sources can be forged by the thousand: refusing the newcomer would let
    // them hold the table for as long as they keep sending.
    for (; presents >= NombreMaxPairsPresents && !FParEcoute.empty(); --presents) {
        const qint32 ancien = FParEcoute.front();
        ++FPairsEvinces;
        TracerReseau(QStringLiteral("TCommunicationUdp(%x, %s) : %d pairs présents, le pair %d cède sa place"),
                     {IdTrace(), TexteAdresse(source), qint32(presents), ancien}, 2);
        RetirerPair(ancien, true);
        // A peer the owner could not remove keeps its place in the order.
        if (!FParEcoute.empty() && FParEcoute.front() == ancien) OublierExpiration(ancien);
    }
    return true;
}

bool TCommunicationUdp::AdmettreMessage(const TypeContexteReception& contexte, TypeInfosEchange& infos) {
    infos.IdentConnexion = contexte.IdentConnexion;
    // The ident comes from the context filled in TraiterDatagramme; 0 refuses the message.
    return contexte.IdentConnexion != 0;
}

bool TCommunicationUdp::ActualiserContexte(TypeContexteReception& contexte) {
    // The reception format is read from InfosFluxDonnees at each call, so a change to it applies
    // to the next datagram.
    contexte.Reception = InfosFluxDonnees.Format[TypeInfosFluxDonnees::kReception];
    return true;
}

void TCommunicationUdp::SignalerEchangeMalforme(const TypeContexteReception& contexte, const QString& raison) {
    ++FDatagrammesMalformes;
    TracerReseau(QStringLiteral("TCommunicationUdp(%x, %s) : %s"), {IdTrace(), TexteAdresse(contexte.AdresseDistant), raison},
                 2);
}

bool TCommunicationUdp::TraiterOrdreReseauUdp(const TypeContexteReception& contexte, const TypeInfosEchange& infos, quint32,
                                              QByteArrayView corps) {
    TypeCorpsEnvoyerOrdreReseau requete = TypeCorpsEnvoyerOrdreReseau::Lire(corps);
    // Destination is overwritten with the sender's exchange info, whatever the body carried.
    requete.Destination = infos;
    if (SurOrdreReseau) SurOrdreReseau(*this, contexte.AdresseDistant, requete);
    return true;
}

bool TCommunicationUdp::TraiterReponseOrdreReseau(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                                  QByteArrayView corps) {
    const TypeCorpsRepondreOrdreReseau reponse = TypeCorpsRepondreOrdreReseau::Lire(corps);
    if (SurReponseOrdreReseau) SurReponseOrdreReseau(infos, reponse.NomClasse, reponse.Ordre);
    return true;
}

// ---- Present peers

void TCommunicationUdp::DemarrerExpiration(qint32 ident) {
    // Forgetting first drops any old timer and list node, so an ident never has more than one of
    // each.
    OublierExpiration(ident);
    auto minuteur = Minuteurs().CreerMinuteur(
        [this, ident] { SansException(QStringLiteral("RetirerPair"), [&] { RetirerPair(ident, true); }); }, true);
    minuteur->Demarrer(kDelaiExpiration);
    // A new peer goes to the back of FParEcoute, counted as the one heard from most recently.
    FExpirations[ident] = {std::move(minuteur), FParEcoute.insert(FParEcoute.end(), ident)};
}

void TCommunicationUdp::RelancerExpiration(qint32 ident) {
    const auto it = FExpirations.find(ident);
    if (it == FExpirations.end()) return;
    it->second.Expiration->Demarrer(kDelaiExpiration);
    // splice moves the node to the back without invalidating the iterator stored in Rang.
    FParEcoute.splice(FParEcoute.end(), FParEcoute, it->second.Rang);
}

void TCommunicationUdp::OublierExpiration(qint32 ident) {
    const auto it = FExpirations.find(ident);
    if (it == FExpirations.end()) return;
    // Erasing through the stored iterator needs no search; erasing the map entry destroys its
    // timer.
    FParEcoute.erase(it->second.Rang);
    FExpirations.erase(it);
}

void TCommunicationUdp::OublierExpirations() {
    // Clearing the map destroys every expiry timer, so none of them fires for a table that is
    // being emptied.
    FExpirations.clear();
    FParEcoute.clear();
}

// ---- Sending

void TCommunicationUdp::DemanderPresence() {
    TypeCorpsDemanderPresence corps;
    corps.GenreApplication = GenreApplication;
    // Ident 0 with GE_Diffusion selects the broadcast branch of EnvoyerTrameTransport.
    corps.NomApplication = TypeChaineCourte10Ansi(NomApplication().left(10));
    EnvoyerOrdre({0, GE_Diffusion}, CM_DEMANDER_PRESENCE, corps.Ecrire());
}

void TCommunicationUdp::Envoyer(QByteArrayView datagramme, const sockaddr_in& destination) {
    // Without a socket the send is dropped without an error.
    if (!FSocket) return;
    if (!FSocket->Envoyer(datagramme, destination)) {
        FCodeErreurUdp = FSocket->DerniereErreur();
        // A would-block error returns without an exception, so a datagram the socket refused is
        // lost without any sign.
        RaiseErreurUdp();
    }
}

void TCommunicationUdp::EnvoyerTrameTransport(const TypeInfosEchange& destination, QByteArrayView trame) {
    // The frame is encoded once, and the same bytes go to every destination below.
    const QByteArrayView datagramme =
        Codec().ChiffrerTrame(trame, InfosFluxDonnees.Format[TypeInfosFluxDonnees::kEmission]);
    switch (destination.Genre) {
    case GE_TousConnectes:
        // One peer that cannot be reached keeps the others from nothing.
        for (const sockaddr_in& adresse : AdressesPairs()) {
            try {
                Envoyer(datagramme, adresse);
            } catch (const Exception& e) {
                // One count for each peer whose send failed.
                ++FEnvoisEchoues;
                TracerReseau(QStringLiteral("TCommunicationUdp(%x, %s) : %s"),
                             {IdTrace(), TexteAdresse(adresse), e.Message()}, 1);
            }
        }
        break;
    case GE_Unique: {
        sockaddr_in adresse{};
        // An unknown ident sends nothing and raises nothing.
        if (AdressePair(destination.IdentConnexion, adresse)) Envoyer(datagramme, adresse);
        break;
    }
    case GE_Diffusion: {
        const std::optional<TIPAddress> diffusion = TIPAddress::Parse(AdresseDiffusion);
        // The port is converted before the address is checked, so a bad PortServeur raises even
        // when AdresseDiffusion does not parse and nothing would be sent.
        const quint16 port = ConvertirPortOuLever(PortServeur, QStringLiteral("udp"));
        if (diffusion) Envoyer(datagramme, AdresseSocket(diffusion->ValeurOrdonnee(), port));
        break;
    }
    // Any other kind of exchange sends nothing.
    default:
        break;
    }
}
