/*
 * Implements a non-blocking TCP stream socket on the shared epoll loop. Its state runs from
 * Resolution through Connexion to Connecte, then on to Fermeture or Inactif: Connecter resolves
 * the host, ConnecterA starts the connect, and EvenementsEpoll settles it before dispatching
 * Ecrivable, Lisible and the peer's end. Every owner callback goes through Appeler or Echouer,
 * which use FVie's weak pointer to learn whether the callback destroyed the socket. Failures found
 * inside an owner's call are posted to the loop, and a connected close is handed to FermetureTcp
 * so its bytes still leave.
 */
#include "Plateforme/Reseau/SocketTcpEpoll.h"
#include "Plateforme/Reseau/BoucleEpoll.h"
#include "Plateforme/Reseau/FermetureTcp.h"

#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QHostInfo>
#include <QtEndian>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace {

// Bytes shown as waiting at most, so one read takes at most this much ahead
// of the owner: a connection's reception memory stays bounded whatever the
// system's buffers hold.
constexpr qint64 kLectureAnticipeeMax = 64 * 1024;
// The subscription is edge-triggered, so each event reports a change only. EPOLLOUT is always
// watched, but FAttendPlace decides whether the owner hears of it.
constexpr quint32 kEvenementsConnexion = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;

// The kind and code of an error from the system's number; the codes are
// those Qt Network gave, which the journals show.
void Classer(int erreur, TypeErreurSocket& type, qint32& code) {
    switch (erreur) {
    case ECONNREFUSED:
        type = TypeErreurSocket::Connexion;
        code = QAbstractSocket::ConnectionRefusedError;
        return;
    case ETIMEDOUT:
        type = TypeErreurSocket::Connexion;
        code = QAbstractSocket::SocketTimeoutError;
        return;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
        type = TypeErreurSocket::Connexion;
        code = QAbstractSocket::NetworkError;
        return;
    case 0:
    case ECONNRESET:
    case EPIPE:
        type = TypeErreurSocket::Deconnexion;
        code = QAbstractSocket::RemoteHostClosedError;
        return;
    case EACCES:
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM:
        type = TypeErreurSocket::Generale;
        code = QAbstractSocket::SocketResourceError;
        return;
    default:
        type = TypeErreurSocket::Inconnue;
        code = QAbstractSocket::UnknownSocketError;
    }
}

int ErreurEnAttente(int descripteur) {
    int erreur = 0;
    socklen_t taille = sizeof erreur;
    // Reading SO_ERROR also clears it. If getsockopt itself fails, its own errno is returned
    // instead.
    if (::getsockopt(descripteur, SOL_SOCKET, SO_ERROR, &erreur, &taille) != 0) return errno;
    return erreur;
}

}  // namespace

TSocketTcpEpoll::TSocketTcpEpoll(quint32 adresseLocale) : FAdresseLocale(adresseLocale) {}

// An accepted connection starts out connected, so Nagle is turned off and it subscribes at once.
TSocketTcpEpoll::TSocketTcpEpoll(TDescripteurTcp descripteur, const sockaddr_in& distant)
    : FDescripteur(std::move(descripteur)), FDistant(distant), FEtat(TEtat::Connecte) {
    SansDelai();
    FJeton = BoucleEpoll::Inscrire(FDescripteur.Valeur(), kEvenementsConnexion, *this);
}

TSocketTcpEpoll::~TSocketTcpEpoll() {
    // FVie expires first, so a pending lookup result or posted action finds the socket gone.
    FVie.reset();
    if (FRecherche >= 0) QHostInfo::abortHostLookup(FRecherche);
    if (FEtat == TEtat::Fermeture) {
        // A close under way goes on, with no one left to tell.
        FermetureTcp::Oublier(FFermeture);
        return;
    }
    BoucleEpoll::Desinscrire(FJeton, FDescripteur.Valeur());
    // What it took still leaves, within a bound, after its owner.
    if (FEtat == TEtat::Connecte) FermetureTcp::Commencer(std::move(FDescripteur), nullptr);
}

void TSocketTcpEpoll::Connecter(const QString& hote, quint16 port) {
    // Liberer drops any earlier descriptor, lookup or close before a new attempt begins.
    Liberer();
    FFermeSignale = false;
    FFinRecue = false;
    FAttendPlace = false;
    FRestants = -1;
    FEtat = TEtat::Resolution;
    in_addr adresse{};
    if (::inet_pton(AF_INET, hote.toLatin1().constData(), &adresse) == 1) {
        ConnecterA(AdresseSocket(qFromBigEndian(quint32(adresse.s_addr)), port));
        return;
    }
    const std::weak_ptr<char> vie = FVie;
    QObject* contexte = BoucleEpoll::Contexte();
    // Without an application no lookup starts, and the socket stays in Resolution.
    if (!contexte) return;
    FRecherche = QHostInfo::lookupHost(hote, contexte, [this, vie, port](const QHostInfo& info) {
        if (vie.expired()) return;
        FRecherche = -1;
        // Only the first IPv4 address is tried; IPv6 addresses are skipped, and a lookup with none
        // fails as host not found.
        for (const QHostAddress& trouvee : info.addresses()) {
            bool ipv4 = false;
            const quint32 valeur = trouvee.toIPv4Address(&ipv4);
            if (!ipv4) continue;
            ConnecterA(AdresseSocket(valeur, port));
            return;
        }
        Echouer(TypeErreurSocket::Connexion, QAbstractSocket::HostNotFoundError);
    });
}

void TSocketTcpEpoll::ConnecterA(const sockaddr_in& adresse) {
    FDistant = adresse;
    FDescripteur = TDescripteurTcp(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0), false);
    if (!FDescripteur.Valide()) {
        PosterEchec(errno);
        return;
    }
    if (FAdresseLocale != 0) {
        const sockaddr_in locale = AdresseSocket(FAdresseLocale, 0);
        if (::bind(FDescripteur.Valeur(), reinterpret_cast<const sockaddr*>(&locale), sizeof locale) != 0) {
            PosterEchec(errno);
            return;
        }
    }
    int resultat;
    // The call is retried on interruption. EINPROGRESS is the usual answer of a non-blocking
    // connect and is not treated as a failure.
    do resultat = ::connect(FDescripteur.Valeur(), reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse);
    while (resultat != 0 && errno == EINTR);
    if (resultat != 0 && errno != EINPROGRESS) {
        PosterEchec(errno);
        return;
    }
    // Done or under way, the end of the connection is told by the first
    // event: the socket is writable once connected.
    FEtat = TEtat::Connexion;
    FJeton = BoucleEpoll::Inscrire(FDescripteur.Valeur(), kEvenementsConnexion, *this);
    if (FJeton == BoucleEpoll::kAucunJeton) PosterEchec(errno);
}

void TSocketTcpEpoll::PosterEchec(int erreur) {
    const std::weak_ptr<char> vie = FVie;
    FEtat = TEtat::Resolution;  // nothing to watch; the failure follows
    QObject* contexte = BoucleEpoll::Contexte();
    if (!contexte) return;
    QMetaObject::invokeMethod(
        contexte,
        [this, vie, erreur] {
            // A Connecter or Fermer in between moves the state off Resolution, so this stale
            // failure is dropped. The kind reported is always Connexion; only the code comes from
            // the error number.
            if (vie.expired() || FEtat != TEtat::Resolution) return;
            TypeErreurSocket type;
            qint32 code;
            Classer(erreur, type, code);
            Echouer(TypeErreurSocket::Connexion, code);
        },
        Qt::QueuedConnection);
}

qint64 TSocketTcpEpoll::OctetsEnAttente() {
    if (FSuspendue || FEtat != TEtat::Connecte) return 0;
    // FRestants is -1 when the amount is unknown, 0 when the socket was seen empty, and positive
    // for a known count. Only a non-zero value triggers another FIONREAD. Example: 200,000 bytes
    // waiting shows as 65,536.
    if (FRestants != 0) FRestants = Disponibles();
    return qMin(FRestants, kLectureAnticipeeMax);
}

qint64 TSocketTcpEpoll::LecturePossible() {
    if (FSuspendue || FEtat != TEtat::Connecte || FRestants == 0) return 0;
    // Answers without a system call; an unknown amount allows a full 64 KiB read.
    return FRestants < 0 ? kLectureAnticipeeMax : qMin(FRestants, kLectureAnticipeeMax);
}

qint64 TSocketTcpEpoll::Disponibles() const {
    int n = 0;
    // A failing FIONREAD answers 0.
    return ::ioctl(FDescripteur.Valeur(), FIONREAD, &n) == 0 ? qint64(n) : 0;
}

qint64 TSocketTcpEpoll::Recevoir(char* donnees, qint64 taille) {
    if (FSuspendue || FEtat != TEtat::Connecte || taille <= 0) return 0;
    ssize_t n;
    do n = ::recv(FDescripteur.Valeur(), donnees, size_t(taille), MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n > 0) {
        // A short read means the socket is drained, giving 0; otherwise a known count drops by n.
        // With taille 65,536: FRestants 100,000 and n 65,536 give 34,464. FRestants -1, or any
        // count below n, gives -1 (unknown).
        FRestants = n < taille ? 0 : FRestants > n ? FRestants - n : FRestants == n ? 0 : -1;
        // Once the peer's end has been seen, reading the last bytes triggers the posted end check.
        if (FFinRecue && Disponibles() == 0) PosterVerification();
        return n;
    }
    if (n == 0) {
        // recv returning 0 is the peer's end of stream. The owner hears of it through VerifierFin,
        // not through this return value.
        FFinRecue = true;
        PosterVerification();
        return 0;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // The socket is drained for now; the next EPOLLIN edge sets the count back to unknown.
        FRestants = 0;
        return 0;
    }
    // The owner hears of the break from the loop later, never inside its own read.
    PosterRupture(errno);
    return -1;
}

// A frame written in pieces goes out in as few segments as its size allows,
// not one a piece: each segment costs both ends a pass through the system.
qint64 TSocketTcpEpoll::EnvoyerAvantSuite(const char* donnees, qint64 taille) { return Ecrire(donnees, taille, MSG_MORE); }

qint64 TSocketTcpEpoll::Ecrire(const char* donnees, qint64 taille, int drapeaux) {
    if (FEtat != TEtat::Connecte) return -1;
    if (taille <= 0) return 0;
    ssize_t n;
    // MSG_NOSIGNAL stops a write to a closed peer from raising SIGPIPE. The write fails with EPIPE
    // instead, which Classer treats as a disconnection.
    do n = ::send(FDescripteur.Valeur(), donnees, size_t(taille), MSG_DONTWAIT | MSG_NOSIGNAL | drapeaux);
    while (n < 0 && errno == EINTR);
    if (n >= 0) {
        // A partial write arms Ecrivable for the next EPOLLOUT edge.
        if (n < taille) FAttendPlace = true;
        return n;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
        FAttendPlace = true;
        return 0;
    }
    PosterRupture(errno);
    return -1;
}

void TSocketTcpEpoll::SuspendreLecture(bool suspendre) {
    if (FSuspendue == suspendre) return;
    FSuspendue = suspendre;
    if (suspendre || FEtat != TEtat::Connecte) return;
    // Edge-triggered epoll does not repeat EPOLLIN for bytes already waiting. So on resuming, a
    // posted turn offers those bytes to the owner and, if the end was already seen, checks it.
    BoucleEpoll::Poster(FJeton, [this] {
        if (FSuspendue || FEtat != TEtat::Connecte) return;
        if (Disponibles() > 0 && !Appeler(&TEvenementsSocket::Lisible)) return;
        if (FFinRecue) PosterVerification();
    });
}

void TSocketTcpEpoll::Fermer() {
    // Connecte hands the descriptor to FermetureTcp and reports Ferme when that close ends. A
    // close already under way is left alone; any other state goes through Abandonner.
    switch (FEtat) {
    case TEtat::Connecte: {
        BoucleEpoll::Desinscrire(FJeton, FDescripteur.Valeur());
        FJeton = BoucleEpoll::kAucunJeton;
        FEtat = TEtat::Fermeture;
        const std::weak_ptr<char> vie = FVie;
        // Ferme follows the end of the close.
        FFermeture = FermetureTcp::Commencer(std::move(FDescripteur), [this, vie] {
            if (vie.expired()) return;
            FEtat = TEtat::Inactif;
            SignalerFerme();
        });
        return;
    }
    case TEtat::Fermeture:
        return;
    default:
        Abandonner();
    }
}

void TSocketTcpEpoll::Abandonner() {
    // A close under way is cut, dropping its unwritten bytes, rather than left to finish.
    if (FEtat == TEtat::Fermeture) FermetureTcp::Couper(FFermeture);
    Liberer();
    FEtat = TEtat::Inactif;
    // Ferme is reported once, and queued so the owner never hears it inside its own call.
    if (FFermeSignale) return;
    const std::weak_ptr<char> vie = FVie;
    QObject* contexte = BoucleEpoll::Contexte();
    if (contexte)
        QMetaObject::invokeMethod(
            contexte,
            [this, vie] {
                if (!vie.expired()) SignalerFerme();
            },
            Qt::QueuedConnection);
}

void TSocketTcpEpoll::Liberer() {
    // A close still under way goes on without us.
    if (FEtat == TEtat::Fermeture) FermetureTcp::Oublier(FFermeture);
    if (FRecherche >= 0) QHostInfo::abortHostLookup(FRecherche);
    FRecherche = -1;
    // The descriptor leaves epoll before it is closed. Desinscrire ignores a zero token.
    BoucleEpoll::Desinscrire(FJeton, FDescripteur.Valeur());
    FJeton = BoucleEpoll::kAucunJeton;
    FDescripteur.Fermer();
}

void TSocketTcpEpoll::EvenementsEpoll(quint32 evenements) {
    // New input makes any known count stale.
    if (evenements & EPOLLIN) FRestants = -1;
    if (FEtat == TEtat::Connexion) {
        // Only writability, an error or a hang-up can settle a connection under way.
        if (!(evenements & (EPOLLOUT | EPOLLERR | EPOLLHUP))) return;
        const int erreur = ErreurEnAttente(FDescripteur.Valeur());
        if (erreur == 0 && !(evenements & (EPOLLERR | EPOLLHUP))) {
            FEtat = TEtat::Connecte;
            SansDelai();
            if (!Appeler(&TEvenementsSocket::Connecte)) return;
        } else {
            TypeErreurSocket type;
            qint32 code;
            // An error or hang-up with no pending error is reported as a refusal.
            Classer(erreur != 0 ? erreur : ECONNREFUSED, type, code);
            Liberer();
            Echouer(TypeErreurSocket::Connexion, code);
            return;
        }
    }
    if (FEtat != TEtat::Connecte) return;
    if (evenements & EPOLLERR) {
        Rompre(ErreurEnAttente(FDescripteur.Valeur()));
        return;
    }
    if ((evenements & EPOLLOUT) && FAttendPlace) {
        FAttendPlace = false;
        // Each owner call may destroy or close the socket; either case ends the handling of this
        // event.
        if (!Appeler(&TEvenementsSocket::Ecrivable) || FEtat != TEtat::Connecte) return;
    }
    if ((evenements & EPOLLIN) && !FSuspendue) {
        if (!Appeler(&TEvenementsSocket::Lisible) || FEtat != TEtat::Connecte) return;
    }
    // The peer's end is not reported here. The check is posted so that unread bytes, and the
    // owner's work on them, come first.
    if ((evenements & (EPOLLRDHUP | EPOLLHUP)) && !FFinRecue) {
        FFinRecue = true;
        PosterVerification();
    }
}

void TSocketTcpEpoll::VerifierFin() {
    // The peer's end is told once everything before it has been read.
    if (FEtat == TEtat::Connecte && FFinRecue && !FSuspendue && Disponibles() == 0) Rompre(0);
}

void TSocketTcpEpoll::PosterVerification() {
    // After what the owner posted on its timers for the last bytes: it
    // processes them before it hears of the end.
    BoucleEpoll::PosterApresMinuteurs(FJeton, [this] { VerifierFin(); });
}

void TSocketTcpEpoll::PosterRupture(int erreur) {
    BoucleEpoll::Poster(FJeton, [this, erreur] { Rompre(erreur); });
}

void TSocketTcpEpoll::Rompre(int erreur) {
    // Breaks only from Connecte, so a second posted break, or one arriving after Fermer, is
    // ignored.
    if (FEtat != TEtat::Connecte) return;
    Liberer();
    FEtat = TEtat::Inactif;
    TypeErreurSocket type;
    qint32 code;
    Classer(erreur, type, code);
    Echouer(type, code);
}

void TSocketTcpEpoll::Echouer(TypeErreurSocket type, qint32 code) {
    FEtat = TEtat::Inactif;
    // The local copy keeps the handlers alive if the owner replaces them from within Erreur.
    const std::shared_ptr<const TEvenementsSocket> evenements = FEvenements;
    const std::weak_ptr<char> vie = FVie;
    if (evenements->Erreur) ExecuterDepuisBoucle("socket", [&] { evenements->Erreur(type, code); });
    // If Erreur destroyed the socket, Ferme is not reported.
    if (!vie.expired()) SignalerFerme();
}

void TSocketTcpEpoll::SignalerFerme() {
    // At most once per connection attempt; Connecter resets the flag.
    if (FFermeSignale) return;
    FFermeSignale = true;
    Appeler(&TEvenementsSocket::Ferme);
}

bool TSocketTcpEpoll::Appeler(TEvenement evenement) {
    const std::shared_ptr<const TEvenementsSocket> evenements = FEvenements;
    // This is a reference into *evenements, which the copy above keeps alive.
    const std::function<void()>& action = (*evenements).*evenement;
    if (!action) return true;
    const std::weak_ptr<char> vie = FVie;
    ExecuterDepuisBoucle("socket", action);
    // Returns false when the callback destroyed the socket; callers must then return without
    // touching any member.
    return !vie.expired();
}

void TSocketTcpEpoll::SansDelai() {
    // Each frame leaves when written: held back until the previous one is
    // acknowledged (Nagle's algorithm), the small frames of a busy link
    // wait for the peer's delayed acknowledgements.
    const int un = 1;
    ::setsockopt(FDescripteur.Valeur(), IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
}

std::unique_ptr<ISocketTcp> CreerSocketTcpEpoll(quint32 adresseLocale) {
    // An adresseLocale of 0 leaves the source address to the system. Otherwise ConnecterA binds to
    // that address with port 0.
    return std::make_unique<TSocketTcpEpoll>(adresseLocale);
}
