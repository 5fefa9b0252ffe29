#pragma once
// Worker threads for pure codec work (a large frame's inflate, deflate,
// cipher and digest: bytes in, bytes out, no Qt object, no shared state).
// Each piece of work is submitted under a key (an order of frames on a
// link) with its delivery, which runs on the main thread once the work is
// done, in the order of submission for that key: its frames leave in the
// order they came, while other keys' go on. Everything but the work itself is main thread
// only.

#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

class TPoolCodec {
public:
    using TTravail = std::function<void()>;
    using TLivraison = std::function<void()>;

    // `travailleurs` threads; with none, the work runs at submission on the
    // calling thread (tests). `reveil` is called, from the thread that did
    // the work, whenever a delivery is ready: it brings the main thread to
    // Livrer (a queued call).
    TPoolCodec(int travailleurs, std::function<void()> reveil);
    // Waits for the work running; what is not delivered is dropped.
    ~TPoolCodec();
    TPoolCodec(const TPoolCodec&) = delete;
    TPoolCodec& operator=(const TPoolCodec&) = delete;

    // An empty work is ready at once: its delivery waits only for the key's
    // earlier ones. `faite`, when given, runs on the main thread once the
    // work is done, before its turn may come. Whatever a submission holds
    // is let go on the main thread.
    void Soumettre(qint64 cle, TTravail travail, TLivraison livraison, TLivraison faite = {});
    // Whether deliveries of the key are pending.
    bool EnAttente(qint64 cle) const { return FParCle.count(cle) > 0; }
    // Drops the key's pending deliveries (the link is gone); their work may
    // still run.
    void Oublier(qint64 cle);
    // Runs the deliveries whose work is done, in order per key; answers how
    // many ran. A delivery may submit or forget.
    qsizetype Livrer();
    // Waits until every work submitted is done (tests and benchmarks).
    void Attendre();
    // Deliveries pending, all keys.
    qsizetype EnCours() const { return FEnCours; }

private:
    struct TTache {
        qint64 Cle = 0;
        TTravail Travail;
        TLivraison Livraison;
        TLivraison SurFaite;
        bool Faite = false;  // under FVerrou
    };
    void Travailler();

    std::function<void()> FReveil;
    mutable std::mutex FVerrou;
    std::condition_variable FAFaireSignal;
    std::condition_variable FFaitSignal;
    std::deque<std::shared_ptr<TTache>> FAFaire;  // under FVerrou
    // Work done, handed to the main thread, under FVerrou.
    std::vector<std::shared_ptr<TTache>> FTerminees;
    qsizetype FNonFaites = 0;  // under FVerrou
    bool FArret = false;  // under FVerrou
    std::unordered_map<qint64, std::deque<std::shared_ptr<TTache>>> FParCle;
    qsizetype FEnCours = 0;
    std::vector<std::thread> FTravailleurs;
};
