/*
 * Test fakes for the socket interfaces, each registered with a TFabriqueSocketsEssai that tracks
 * every live stream socket, server and datagram socket. A test drives them (Arriver,
 * ReussirConnexion, Ecouler, Accepter) and inspects what they were handed. Events that owner calls
 * cause, Ferme after Fermer and Lisible after a resumption, wait in the factory's queues until
 * Livrer, so none fires inside the owner's own call. Events a test drives run at once through
 * ExecuterDepuisBoucle. A destroyed fake leaves every list, and a destroyed factory nulls each
 * fake's back-pointer.
 */
#include "Plateforme/Reseau/SocketsEssai.h"

#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>

namespace {

// The platform's "network unreachable".
constexpr qint32 kErreurInjoignable = 10051;

template <class T>
void Retirer(std::vector<T*>& liste, T* element) {
    // Removes every occurrence, and does nothing when the element is absent.
    liste.erase(std::remove(liste.begin(), liste.end(), element), liste.end());
}

// A copy runs: the callback may destroy the socket that holds it.
void Appeler(std::function<void()> evenement) {
    if (evenement) ExecuterDepuisBoucle("socket", evenement);
}

}  // namespace

// ---- TSocketEssai

TSocketEssai::TSocketEssai(TFabriqueSocketsEssai& fabrique, const sockaddr_in& distant, bool connecte)
    : Numero(++fabrique.FSocketsCrees), FFabrique(&fabrique), FDistant(distant), FConnecte(connecte) {
    fabrique.FSockets.push_back(this);
}

TSocketEssai::~TSocketEssai() {
    if (!FFabrique) return;
    Retirer(FFabrique->FSockets, this);
    // Leaving the queues means Livrer never calls back a destroyed socket.
    Retirer(FFabrique->FFermeturesALivrer, this);
    Retirer(FFabrique->FReprisesALivrer, this);
}

// Only records the request: the test then calls ReussirConnexion or EchouerConnexion. Clearing
// FFermeSignale lets a reused socket signal Ferme again.
void TSocketEssai::Connecter(const QString& hote, quint16 port) {
    HoteDemande = hote;
    PortDemande = port;
    FFermeSignale = false;
    FermeParProprietaire = false;
}

qint64 TSocketEssai::Recevoir(char* donnees, qint64 taille) {
    if (FSuspendue) return 0;
    const qint64 n = qMin<qint64>(taille, FARecevoir.size());
    std::memcpy(donnees, FARecevoir.constData(), size_t(n));
    FARecevoir.remove(0, n);
    return n;
}

qint64 TSocketEssai::EnvoyerAvantSuite(const char* donnees, qint64 taille) {
    const qint64 pris = Envoyer(donnees, taille);
    // Envoyer has just appended this entry, so last() marks this send.
    AvantSuite.last() = true;
    return pris;
}

qint64 TSocketEssai::Envoyer(const char* donnees, qint64 taille) {
    // Every attempt is recorded, even when not connected, so Envois and AvantSuite stay
    // index-aligned.
    Envois.append(taille);
    AvantSuite.append(false);
    if (!FConnecte) return -1;
    // By default it takes the room left under Capacite: with Capacite 100, FNonEcrits 80 and
    // taille 50 it takes 20, and 0 once full.
    qint64 pris = qMax<qint64>(0, qMin(taille, Capacite - FNonEcrits));
    // A scripted take overrides that, and a negative one is returned as a failure with nothing
    // recorded.
    if (!Prises.empty()) {
        pris = qMin(Prises.front(), taille);
        Prises.pop_front();
        if (pris < 0) return pris;
    }
    Ecrits.append(donnees, pris);
    FNonEcrits += pris;
    return pris;
}

void TSocketEssai::SuspendreLecture(bool suspendre) {
    if (FSuspendue == suspendre) return;
    FSuspendue = suspendre;
    // Only a resumption with bytes waiting queues a Lisible, and a socket appears at most once in
    // that queue.
    if (suspendre || FARecevoir.isEmpty() || !FFabrique) return;
    auto& reprises = FFabrique->FReprisesALivrer;
    if (std::find(reprises.begin(), reprises.end(), this) == reprises.end()) reprises.push_back(this);
}

void TSocketEssai::Fermer() {
    // The socket disconnects at once, but its Ferme is queued only when Ecouler drains FNonEcrits
    // to 0.
    if (FermetureApresEcoulement && FNonEcrits > 0) {
        FermeParProprietaire = true;
        FConnecte = false;
        FFermetureAttendue = true;
        return;
    }
    Clore();
}

void TSocketEssai::Clore() {
    FFermetureAttendue = false;
    FermeParProprietaire = true;
    // Ferme is queued at most once per connection.
    const bool aSignaler = !FFermeSignale;
    FConnecte = false;
    FFermeSignale = true;
    if (aSignaler && FFabrique) FFabrique->FFermeturesALivrer.push_back(this);
}

void TSocketEssai::Arriver(const QByteArray& octets) {
    FARecevoir.append(octets);
    // While suspended, bytes accumulate without Lisible, and a later resumption queues it.
    if (!FSuspendue) Appeler(FEvenements.Lisible);
}

void TSocketEssai::ReussirConnexion() {
    FConnecte = true;
    Appeler(FEvenements.Connecte);
}

void TSocketEssai::EchouerConnexion(qint32 code) {
    FConnecte = false;
    // Copies come first because the callback may destroy the socket or replace its events.
    // FFermeSignale is set first so that a later Clore queues no second Ferme.
    const auto erreur = FEvenements.Erreur;
    const auto ferme = FEvenements.Ferme;
    FFermeSignale = true;
    if (erreur) Appeler([&] { erreur(TypeErreurSocket::Connexion, code); });
    Appeler(ferme);
}

void TSocketEssai::Echouer(TypeErreurSocket type, qint32 code) {
    const auto erreur = FEvenements.Erreur;
    // Reports only: the socket stays as it is and no Ferme follows.
    if (erreur) Appeler([&] { erreur(type, code); });
}

void TSocketEssai::FermerParPair() {
    if (FFermeSignale) return;
    FConnecte = false;
    FFermeSignale = true;
    Appeler(FEvenements.Ferme);
}

void TSocketEssai::Ecouler(qint64 octets) {
    // Draining more than is pending is clamped: 50 drained against 30 pending leaves 0.
    const qint64 n = qMin(octets, FNonEcrits);
    FNonEcrits -= n;
    // A pending close completes once drained; otherwise a connected socket gets Ecrivable even if
    // bytes remain.
    if (FFermetureAttendue && FNonEcrits == 0) Clore();
    else if (FConnecte) Appeler(FEvenements.Ecrivable);
}

// ---- TServeurEssai

TServeurEssai::TServeurEssai(TFabriqueSocketsEssai& fabrique) : FFabrique(&fabrique) {
    fabrique.FServeurs.push_back(this);
}

TServeurEssai::~TServeurEssai() {
    if (FFabrique) Retirer(FFabrique->FServeurs, this);
}

bool TServeurEssai::Ecouter(const sockaddr_in& adresse) {
    if (PortOccupe) return false;
    const quint16 port = ntohs(adresse.sin_port);
    // Port 0 takes the factory's next port, a counter shared with the datagram fakes.
    FPort = port != 0 ? port : FFabrique->FProchainPort++;
    return true;
}

TSocketEssai* TServeurEssai::Accepter(const sockaddr_in& distant) {
    if (FPort == 0 || !FSurConnexion) return nullptr;
    // When saturated, the connection is dropped unless the owner's callback reports that it made
    // room.
    if (Sature && !(FFaireDeLaPlace && FFaireDeLaPlace())) return nullptr;
    auto socket = std::make_unique<TSocketEssai>(*FFabrique, distant, true);
    TSocketEssai* emprunte = socket.get();
    const auto surConnexion = FSurConnexion;
    // The owner receives the socket, and only the borrowed pointer remains here.
    ExecuterDepuisBoucle("connexion acceptée", [&] { surConnexion(std::move(socket)); });
    // The owner may have refused and destroyed it.
    const auto& vivants = FFabrique->FSockets;
    return std::find(vivants.begin(), vivants.end(), emprunte) != vivants.end() ? emprunte : nullptr;
}

// ---- TSocketUdpEssai

TSocketUdpEssai::TSocketUdpEssai(TFabriqueSocketsEssai& fabrique) : FFabrique(&fabrique) {
    fabrique.FSocketsUdp.push_back(this);
}

TSocketUdpEssai::~TSocketUdpEssai() {
    if (FFabrique) Retirer(FFabrique->FSocketsUdp, this);
}

bool TSocketUdpEssai::Lier(const sockaddr_in& adresse) {
    if (ErreurLiaison != 0) {
        FErreur = ErreurLiaison;
        return false;
    }
    AdresseLiee = adresse;
    const quint16 port = ntohs(adresse.sin_port);
    // Without a factory, a port of 0 becomes 1.
    FPort = port != 0 ? port : (FFabrique ? FFabrique->FProchainPort++ : 1);
    return true;
}

qint64 TSocketUdpEssai::Recevoir(char* donnees, qint64 taille, sockaddr_in& source) {
    if (FARecevoir.empty()) return -1;
    const TDatagramme datagramme = std::move(FARecevoir.front());
    FARecevoir.pop_front();
    // The datagram is already dequeued, so the rest of a longer one is lost.
    const qint64 n = qMin<qint64>(taille, datagramme.Octets.size());
    std::memcpy(donnees, datagramme.Octets.constData(), size_t(n));
    source = datagramme.Adresse;
    return n;
}

bool TSocketUdpEssai::Envoyer(QByteArrayView datagramme, const sockaddr_in& destination) {
    if (ErreurEnvoi != 0) {
        FErreur = ErreurEnvoi;
        return false;
    }
    if (AdressesInjoignables.contains(ntohl(destination.sin_addr.s_addr))) {
        FErreur = kErreurInjoignable;
        return false;
    }
    Envoyes.append({datagramme.toByteArray(), destination});
    // The factory also logs the datagrams every one of its sockets sends.
    if (FFabrique) FFabrique->EnvoisUdp.append(Envoyes.last());
    return true;
}

bool TSocketUdpEssai::EstAdresseLocale(const sockaddr_in& adresse) const {
    // The count lets a test check how often the address is asked.
    ++QuestionsAdresseLocale;
    return AdressesLocales.contains(ntohl(adresse.sin_addr.s_addr));
}

void TSocketUdpEssai::Arriver(const QByteArray& octets, const sockaddr_in& source) {
    FARecevoir.push_back({octets, source});
    // Called directly, not through ExecuterDepuisBoucle, on a copy the callback may replace.
    if (FEvenements.Lisible) {
        const auto lisible = FEvenements.Lisible;
        lisible();
    }
}

// ---- TFabriqueSocketsEssai

TFabriqueSocketsEssai::~TFabriqueSocketsEssai() {
    // Fakes outliving the factory then skip unregistering.
    for (TSocketEssai* socket : FSockets) socket->FFabrique = nullptr;
    for (TServeurEssai* serveur : FServeurs) serveur->FFabrique = nullptr;
    for (TSocketUdpEssai* socket : FSocketsUdp) socket->FFabrique = nullptr;
}

std::unique_ptr<ISocketTcp> TFabriqueSocketsEssai::CreerSocketTcp() {
    return std::make_unique<TSocketEssai>(*this, sockaddr_in{}, false);
}

std::unique_ptr<IServeurTcp> TFabriqueSocketsEssai::CreerServeurTcp() {
    return std::make_unique<TServeurEssai>(*this);
}

std::unique_ptr<ISocketUdp> TFabriqueSocketsEssai::CreerSocketUdp() {
    auto socket = std::make_unique<TSocketUdpEssai>(*this);
    // The factory's setting is copied at creation, so later changes spare existing sockets.
    socket->ErreurLiaison = ErreurLiaisonUdp;
    return socket;
}

bool TFabriqueSocketsEssai::Livrer() {
    // False when nothing is queued, so a test can deliver until quiet.
    if (FFermeturesALivrer.empty() && FReprisesALivrer.empty()) return false;
    while (!FReprisesALivrer.empty()) {
        TSocketEssai* socket = FReprisesALivrer.front();
        // The entry is removed before its callback, which may destroy the socket. Suspension and
        // bytes are checked again because they may have changed since queuing.
        FReprisesALivrer.erase(FReprisesALivrer.begin());
        if (!socket->FSuspendue && !socket->FARecevoir.isEmpty()) Appeler(socket->FEvenements.Lisible);
    }
    while (!FFermeturesALivrer.empty()) {
        TSocketEssai* socket = FFermeturesALivrer.front();
        FFermeturesALivrer.erase(FFermeturesALivrer.begin());
        Appeler(socket->FEvenements.Ferme);
    }
    return true;
}
