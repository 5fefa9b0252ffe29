#include "Plateforme/Reseau/BoucleEpoll.h"
#include "Plateforme/Reseau/LimiteDescripteurs.h"
#include "Plateforme/Reseau/SocketTcpEpoll.h"

#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"

#include <QDir>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The listening socket at the process's descriptor limit. Descriptors stay
// in reserve for what the program opens besides its connections (its link
// to the data server, journals, the settings file, reports): a connection
// that would take one of them is closed as soon as accepted, so its peer
// learns at once, unless the owner closes another link to make room; the
// next ones are accepted as soon as descriptors free up. Should accepting fail all the same (descriptors taken elsewhere),
// a spare descriptor, given up for the time of it, accepts and closes the
// waiting connections: the listening socket would else stay readable and
// the event loop spin on it. Watched level-triggered: what one pass leaves
// waiting is taken at the next turn of the loop.
class TServeurTcpEpoll : public IServeurTcp, private IAbonneEpoll {
public:
    static constexpr qint64 kDescripteursReserves = 64;
    // Most connections accepted, or refused, in one pass, so the event loop stays responsive.
    static constexpr int kAcceptesParPasse = 256;
    // The pause when even the spare does not get a descriptor.
    static constexpr int kPauseSaturation = 100;

    ~TServeurTcpEpoll() override {
        FVie.reset();
        Fermer();
    }
    void DefinirSurConnexion(std::function<void(std::unique_ptr<ISocketTcp>)> surConnexion) override {
        FSurConnexion = std::move(surConnexion);
    }
    qint64 DescripteursMax() const override { return LimiteDescripteurs(); }
    void DefinirSurSaturation(std::function<bool()> faireDeLaPlace) override {
        FFaireDeLaPlace = std::move(faireDeLaPlace);
    }
    bool Ecouter(const sockaddr_in& adresse) override {
        Fermer();
        if (FReserve < 0) FReserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        FDescripteursInitiaux = DescripteursOuverts();
        TDescripteurTcp ecoute(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0), false);
        if (!ecoute.Valide()) return false;
        const int un = 1;
        ::setsockopt(ecoute.Valeur(), SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
        sockaddr_in liee{};
        socklen_t taille = sizeof liee;
        // A deep queue of connections waiting: many clients connecting at
        // once would else wait for the system's retries.
        if (::bind(ecoute.Valeur(), reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0 ||
            ::listen(ecoute.Valeur(), SOMAXCONN) != 0 ||
            ::getsockname(ecoute.Valeur(), reinterpret_cast<sockaddr*>(&liee), &taille) != 0)
            return false;
        FJeton = BoucleEpoll::Inscrire(ecoute.Valeur(), EPOLLIN, *this);
        if (FJeton == BoucleEpoll::kAucunJeton) return false;
        FEcoute = std::move(ecoute);
        FPort = qFromBigEndian(liee.sin_port);
        return true;
    }
    quint16 Port() const override { return FEcoute.Valide() ? FPort : 0; }
    void Fermer() override {
        BoucleEpoll::Desinscrire(FJeton, FEcoute.Valeur());
        FJeton = BoucleEpoll::kAucunJeton;
        FEcoute.Fermer();
        FPort = 0;
        if (FReserve >= 0) ::close(FReserve);
        FReserve = -1;
    }

private:
    void EvenementsEpoll(quint32) override {
        const std::weak_ptr<char> vie = FVie;
        for (int i = 0; i < kAcceptesParPasse && FEcoute.Valide(); ++i) {
            sockaddr_in distant{};
            socklen_t taille = sizeof distant;
            const int connexion = ::accept4(FEcoute.Valeur(), reinterpret_cast<sockaddr*>(&distant), &taille,
                                            SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (connexion < 0) {
                const int erreur = errno;
                if (erreur == EINTR || erreur == ECONNABORTED) continue;
                if (erreur == EMFILE || erreur == ENFILE || erreur == ENOBUFS || erreur == ENOMEM) Saturation();
                return;
            }
            TDescripteurTcp descripteur(connexion, true);
            if (Sature(connexion) && !(FFaireDeLaPlace && FFaireDeLaPlace())) continue;  // closed as it goes
            if (vie.expired()) return;
            auto socket = std::make_unique<TSocketTcpEpoll>(std::move(descripteur), distant);
            if (FSurConnexion) {
                const auto surConnexion = FSurConnexion;
                ExecuterDepuisBoucle("connexion acceptée", [&] { surConnexion(std::move(socket)); });
                if (vie.expired()) return;
            }
        }
    }
    static qint64 DescripteursOuverts() {
        return qint64(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
    }
    // Whether the connection just accepted on that descriptor eats into the
    // reserve: the system gives the lowest free number, so one at or above
    // the bound leaves fewer free than the reserve; and the count of the
    // accepted ones open on top of what was open when listening began
    // catches the numbers freed below by departed peers.
    bool Sature(int descripteur) const {
        const qint64 limite = LimiteDescripteurs();
        if (limite == 0) return false;
        const qint64 borne = limite - kDescripteursReserves;
        return qint64(descripteur) >= borne || FDescripteursInitiaux + TDescripteurTcp::AcceptesOuverts() > borne;
    }
    // Accepting failed for want of descriptors: the waiting connections are
    // closed through the spare; when even that fails, the socket is not
    // watched for a pause, so a lasting failure does not spin.
    void Saturation() {
        if (RefuserEnAttente()) return;
        BoucleEpoll::Modifier(FJeton, FEcoute.Valeur(), 0);
        QObject* contexte = BoucleEpoll::Contexte();
        if (!contexte) return;
        const std::weak_ptr<char> vie = FVie;
        QTimer::singleShot(kPauseSaturation, contexte, [this, vie] {
            if (!vie.expired()) BoucleEpoll::Modifier(FJeton, FEcoute.Valeur(), EPOLLIN);
        });
    }
    bool RefuserEnAttente() {
        if (FReserve < 0) FReserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (FReserve < 0) return false;
        ::close(FReserve);
        FReserve = -1;
        int erreur = 0;
        for (int i = 0; i < kAcceptesParPasse; ++i) {
            const int connexion = ::accept4(FEcoute.Valeur(), nullptr, nullptr, SOCK_CLOEXEC);
            if (connexion < 0) {
                erreur = errno;
                if (erreur == EINTR || erreur == ECONNABORTED) continue;
                break;
            }
            ::close(connexion);
        }
        FReserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        return erreur != EMFILE && erreur != ENFILE && erreur != ENOBUFS && erreur != ENOMEM;
    }

    TDescripteurTcp FEcoute;
    BoucleEpoll::TJeton FJeton = BoucleEpoll::kAucunJeton;
    quint16 FPort = 0;
    int FReserve = -1;
    qint64 FDescripteursInitiaux = 0;
    std::function<void(std::unique_ptr<ISocketTcp>)> FSurConnexion;
    std::function<bool()> FFaireDeLaPlace;
    std::shared_ptr<char> FVie = std::make_shared<char>();
};

}  // namespace

std::unique_ptr<IServeurTcp> CreerServeurTcpEpoll() { return std::make_unique<TServeurTcpEpoll>(); }
