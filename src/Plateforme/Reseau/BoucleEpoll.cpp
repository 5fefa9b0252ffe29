/*
 * Multiplexes every registered descriptor onto one epoll descriptor, which a single
 * QSocketNotifier watches in the running Qt application. TBoucle keeps a table of subscriber
 * slots, and each epoll event carries back a token that packs the slot's generation with its rank.
 * Traiter, Poster and the post-timer actions resolve that token through Abonne, so they drop
 * anything whose slot has been freed or reused since. The notifier and its helper timer are built
 * lazily by Assurer and go when the application goes; the free functions at the end only forward
 * to the single instance.
 */
#include "Plateforme/Reseau/BoucleEpoll.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <sys/epoll.h>
#include <unistd.h>
#include <vector>

namespace {

// Most events taken in one turn of the loop: the rest wait for the next
// turn, so timers and posted work are not held back by a flood.
constexpr int kEvenementsParTour = 256;

class TBoucle {
public:
    // Never destroyed: sockets still open at the program's end leave after it.
    static TBoucle& Instance() {
        static TBoucle* const boucle = new TBoucle;
        return *boucle;
    }

    BoucleEpoll::TJeton Inscrire(int descripteur, quint32 evenements, IAbonneEpoll& abonne) {
        // A failed epoll_create1 leaves FEpoll at -1, and every registration is then refused with
        // kAucunJeton.
        if (FEpoll < 0 || descripteur < 0) return BoucleEpoll::kAucunJeton;
        Assurer();
        quint32 rang;
        // Freed slots are reused last-freed first. Liberer has already bumped their generation, so
        // old tokens for the same slot no longer match.
        if (!FLibres.empty()) {
            rang = FLibres.back();
            FLibres.pop_back();
        } else {
            rang = quint32(FEntrees.size());
            FEntrees.push_back({});
        }
        TEntree& entree = FEntrees[rang];
        entree.Abonne = &abonne;
        // Example: slot 3 at generation 2 gives (2 << 32) | 4. The +1 keeps every token distinct
        // from kAucunJeton (0).
        const BoucleEpoll::TJeton jeton = (BoucleEpoll::TJeton(entree.Generation) << 32) | (rang + 1);
        epoll_event evenement{};
        evenement.events = evenements;
        evenement.data.u64 = jeton;
        if (::epoll_ctl(FEpoll, EPOLL_CTL_ADD, descripteur, &evenement) != 0) {
            // The slot is given back and its generation bumped, just as on unsubscription.
            Liberer(rang);
            return BoucleEpoll::kAucunJeton;
        }
        return jeton;
    }
    bool Modifier(BoucleEpoll::TJeton jeton, int descripteur, quint32 evenements) {
        // A stale or zero token changes nothing and answers false.
        if (!Abonne(jeton)) return false;
        epoll_event evenement{};
        evenement.events = evenements;
        evenement.data.u64 = jeton;
        return ::epoll_ctl(FEpoll, EPOLL_CTL_MOD, descripteur, &evenement) == 0;
    }
    void Desinscrire(BoucleEpoll::TJeton jeton, int descripteur) {
        if (!Abonne(jeton)) return;
        ::epoll_ctl(FEpoll, EPOLL_CTL_DEL, descripteur, nullptr);
        // The low 32 bits hold the slot's rank plus one, hence the -1.
        Liberer(quint32(jeton & 0xFFFFFFFFu) - 1);
    }
    IAbonneEpoll* Abonne(BoucleEpoll::TJeton jeton) const {
        const quint64 rang = (jeton & 0xFFFFFFFFu);
        // Rank 0 means kAucunJeton or a malformed token; a rank past the end of the table was
        // never handed out.
        if (rang == 0 || rang > FEntrees.size()) return nullptr;
        const TEntree& entree = FEntrees[rang - 1];
        return entree.Generation == quint32(jeton >> 32) ? entree.Abonne : nullptr;
    }
    QObject* Contexte() {
        Assurer();
        return FNotifieur;
    }
    // A timer of interval 0 started after the owners' runs after theirs.
    void PosterApresMinuteurs(BoucleEpoll::TJeton jeton, std::function<void()> action) {
        Assurer();
        if (!FNotifieur) return;
        if (!FApres) {
            // The timer is a child of the notifier, so it goes with the application. It is
            // single-shot and restarted whenever actions are added.
            FApres = new QTimer(FNotifieur);
            FApres->setSingleShot(true);
            QObject::connect(FApres, &QTimer::timeout, FApres, [this] {
                std::vector<std::pair<BoucleEpoll::TJeton, std::function<void()>>> actions;
                // The actions are swapped out first, so an action that posts again lands in a
                // fresh batch for the next timer run. An action whose token was unsubscribed
                // meanwhile is skipped.
                actions.swap(FActionsApres);
                for (const auto& [jeton, action] : actions)
                    if (Abonne(jeton)) action();
            });
        }
        FActionsApres.emplace_back(jeton, std::move(action));
        if (!FApres->isActive()) FApres->start(0);
    }

private:
    struct TEntree {
        IAbonneEpoll* Abonne = nullptr;
        quint32 Generation = 1;
    };

    TBoucle() : FEpoll(::epoll_create1(EPOLL_CLOEXEC)) {}
    // The epoll descriptor lives as long as the process.

    // The notifier belongs to the running application: a test program
    // makes one application after another.
    void Assurer() {
        if (FNotifieur || FEpoll < 0) return;
        QCoreApplication* application = QCoreApplication::instance();
        if (!application) return;
        // The notifier is parented to the application. When the application is destroyed, the
        // QPointer clears and the next Assurer builds a notifier for the next application.
        FNotifieur = new QSocketNotifier(FEpoll, QSocketNotifier::Read, application);
        QObject::connect(FNotifieur, &QSocketNotifier::activated, FNotifieur, [this] { Traiter(); });
    }
    // One batch; a subscriber gone during it (or a descriptor number taken
    // again) no longer matches its token.
    void Traiter() {
        epoll_event evenements[kEvenementsParTour];
        int n;
        // Timeout 0 means the call never blocks, since the notifier has already reported
        // readiness. An interruption is retried; any other failure leaves n negative, so the loop
        // body never runs.
        do n = ::epoll_wait(FEpoll, evenements, kEvenementsParTour, 0);
        while (n < 0 && errno == EINTR);
        for (int i = 0; i < n; ++i)
            if (IAbonneEpoll* abonne = Abonne(evenements[i].data.u64)) abonne->EvenementsEpoll(evenements[i].events);
    }
    void Liberer(quint32 rang) {
        TEntree& entree = FEntrees[rang];
        entree.Abonne = nullptr;
        ++entree.Generation;
        // On wrap-around the generation skips 0, so it stays between 1 and 2^32-1.
        if (entree.Generation == 0) entree.Generation = 1;
        FLibres.push_back(rang);
    }

    int FEpoll;
    std::vector<TEntree> FEntrees;
    std::vector<quint32> FLibres;
    QPointer<QSocketNotifier> FNotifieur;
    QPointer<QTimer> FApres;
    std::vector<std::pair<BoucleEpoll::TJeton, std::function<void()>>> FActionsApres;
};

}  // namespace

namespace BoucleEpoll {

TJeton Inscrire(int descripteur, quint32 evenements, IAbonneEpoll& abonne) {
    return TBoucle::Instance().Inscrire(descripteur, evenements, abonne);
}

bool Modifier(TJeton jeton, int descripteur, quint32 evenements) {
    return TBoucle::Instance().Modifier(jeton, descripteur, evenements);
}

void Desinscrire(TJeton jeton, int descripteur) { TBoucle::Instance().Desinscrire(jeton, descripteur); }

void Poster(TJeton jeton, std::function<void()> action) {
    QObject* contexte = TBoucle::Instance().Contexte();
    if (!contexte) return;
    // The action is queued on the notifier, so it runs on a later turn of the loop, never inside
    // the caller. Without an application it is dropped.
    QMetaObject::invokeMethod(
        contexte,
        [jeton, action = std::move(action)] {
            if (TBoucle::Instance().Abonne(jeton)) action();
        },
        Qt::QueuedConnection);
}

void PosterApresMinuteurs(TJeton jeton, std::function<void()> action) {
    TBoucle::Instance().PosterApresMinuteurs(jeton, std::move(action));
}

QObject* Contexte() { return TBoucle::Instance().Contexte(); }

}  // namespace BoucleEpoll
