/*
 * Runs lingering closes of stream sockets apart from their owners, each held under an increasing
 * number. Each TFermeture shuts its sending half and subscribes edge-triggered to the epoll loop;
 * on each event it drains the peer's input and checks whether it is done. A shared timer ticking
 * every kPas ms checks every close as well, since the peer acknowledging sent bytes raises no read
 * event. Terminer destroys finished closes, which unsubscribes and closes their descriptors, and
 * only then tells their owners.
 */
#include "Plateforme/Reseau/FermetureTcp.h"
#include "Plateforme/Reseau/BoucleEpoll.h"

#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <linux/sockios.h>
#include <memory>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unordered_map>
#include <vector>

namespace {

class TFermeture final : public IAbonneEpoll {
public:
    TFermeture(quint64 numero, TDescripteurTcp descripteur, std::function<void()> fin)
        : Numero(numero), Fin(std::move(fin)), FDescripteur(std::move(descripteur)) {
        FDepuis.start();
        ::shutdown(FDescripteur.Valeur(), SHUT_WR);
        FJeton = BoucleEpoll::Inscrire(FDescripteur.Valeur(), EPOLLIN | EPOLLRDHUP | EPOLLET, *this);
    }
    // This runs before the FDescripteur member is destroyed, so the descriptor leaves epoll before
    // it is closed.
    ~TFermeture() { BoucleEpoll::Desinscrire(FJeton, FDescripteur.Valeur()); }

    void EvenementsEpoll(quint32 evenements) override;
    // Whether it is done: the peer has every byte or has closed, or the delay ran out.
    bool Finie() {
        // FDepuis counts milliseconds, so with kDelaiMax at 5000 a silent peer holds the
        // descriptor for five seconds at most.
        if (FPairParti || FDepuis.elapsed() >= FermetureTcp::kDelaiMax) return true;
        int nonAcquittes = 0;
        // SIOCOUTQ gives the bytes the peer has not yet acknowledged. A failing ioctl counts as
        // done.
        return ::ioctl(FDescripteur.Valeur(), SIOCOUTQ, &nonAcquittes) != 0 || nonAcquittes == 0;
    }
    // Reads and drops what the peer sent; notes the end of its stream.
    void Jeter() {
        char poubelle[4096];
        for (;;) {
            // The subscription is edge-triggered, so input is read until none is left; bytes left
            // behind would raise no further event.
            const ssize_t n = ::recv(FDescripteur.Valeur(), poubelle, sizeof poubelle, MSG_DONTWAIT);
            if (n > 0) continue;
            if (n < 0 && errno == EINTR) continue;
            // A return of 0 is the peer's end of stream. Any error other than "nothing for now"
            // also marks the peer as gone.
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) FPairParti = true;
            return;
        }
    }

    const quint64 Numero;
    std::function<void()> Fin;

private:
    TDescripteurTcp FDescripteur;
    BoucleEpoll::TJeton FJeton = BoucleEpoll::kAucunJeton;
    QElapsedTimer FDepuis;
    bool FPairParti = false;
};

class TFermetures {
public:
    // Never destroyed, as the loop it uses.
    static TFermetures& Instance() {
        static TFermetures* const fermetures = new TFermetures;
        return *fermetures;
    }
    quint64 Commencer(TDescripteurTcp descripteur, std::function<void()> fin) {
        const quint64 numero = ++FDernier;
        // Numbers only grow, so a number still held by a departed owner never names a later close.
        FEnCours.emplace(numero, std::make_unique<TFermeture>(numero, std::move(descripteur), std::move(fin)));
        Armer();
        return numero;
    }
    void Oublier(quint64 numero) {
        // An unknown number, such as that of a close already finished, is ignored.
        if (const auto trouve = FEnCours.find(numero); trouve != FEnCours.end()) trouve->second->Fin = nullptr;
    }
    // Erasing destroys the close, which closes its descriptor at once without calling fin.
    void Couper(quint64 numero) { FEnCours.erase(numero); }
    qint32 EnCours() const { return qint32(FEnCours.size()); }
    void Avancer(TFermeture& fermeture) {
        fermeture.Jeter();
        if (fermeture.Finie()) Terminer({&fermeture});
    }

private:
    // One timer for every close, on the running application: gone with it,
    // it takes the closes still under way (their descriptors closed).
    void Armer() {
        if (!FPas) {
            QObject* contexte = BoucleEpoll::Contexte();
            if (!contexte) return;
            FPas = new QTimer(contexte);
            QObject::connect(FPas, &QTimer::timeout, FPas, [this] { Parcourir(); });
            QObject::connect(FPas, &QObject::destroyed, [this] { FEnCours.clear(); });
        }
        if (!FPas->isActive()) FPas->start(FermetureTcp::kPas);
    }
    void Parcourir() {
        std::vector<TFermeture*> finies;
        // The finished closes are collected first, because Terminer erases from the map being
        // walked.
        for (auto& [numero, fermeture] : FEnCours)
            if (fermeture->Finie()) finies.push_back(fermeture.get());
        Terminer(finies);
        // The timer stops when nothing is left to check; Armer restarts it on the next Commencer.
        if (FEnCours.empty() && FPas) FPas->stop();
    }
    // Closes their descriptors, then tells their owners: an owner's call
    // may start or end other closes.
    void Terminer(const std::vector<TFermeture*>& finies) {
        std::vector<std::function<void()>> avis;
        for (TFermeture* fermeture : finies) {
            // Fin is moved out before the erase, which destroys the close and the function it
            // holds.
            if (fermeture->Fin) avis.push_back(std::move(fermeture->Fin));
            FEnCours.erase(fermeture->Numero);
        }
        for (const auto& fin : avis) ExecuterDepuisBoucle("socket", fin);
    }

    std::unordered_map<quint64, std::unique_ptr<TFermeture>> FEnCours;
    quint64 FDernier = 0;
    QPointer<QTimer> FPas;
};

// Avancer may destroy this close, so nothing here touches it afterwards.
void TFermeture::EvenementsEpoll(quint32) { TFermetures::Instance().Avancer(*this); }

}  // namespace

namespace FermetureTcp {

quint64 Commencer(TDescripteurTcp descripteur, std::function<void()> fin) {
    return TFermetures::Instance().Commencer(std::move(descripteur), std::move(fin));
}

void Oublier(quint64 fermeture) { TFermetures::Instance().Oublier(fermeture); }

void Couper(quint64 fermeture) { TFermetures::Instance().Couper(fermeture); }

qint32 EnCours() { return TFermetures::Instance().EnCours(); }

}  // namespace FermetureTcp
