#include "Communication/Trames/PoolCodec.h"

#include <sys/resource.h>
#include <unistd.h>
#include <utility>

TPoolCodec::TPoolCodec(int travailleurs, std::function<void()> reveil) : FReveil(std::move(reveil)) {
    for (int i = 0; i < travailleurs; ++i) FTravailleurs.emplace_back([this] { Travailler(); });
}

TPoolCodec::~TPoolCodec() {
    {
        const std::lock_guard<std::mutex> verrou(FVerrou);
        FArret = true;
        FAFaire.clear();
    }
    FAFaireSignal.notify_all();
    for (std::thread& travailleur : FTravailleurs) travailleur.join();
}

void TPoolCodec::Travailler() {
    // The lowest share of the processor: where the workers share a core with
    // the event loop, the loop takes it back at once, so a large frame slows
    // only its own delivery, never the other links'. They still progress
    // under a busy loop (unlike an idle-only policy). Best effort.
    setpriority(PRIO_PROCESS, id_t(gettid()), 19);
    for (;;) {
        std::shared_ptr<TTache> tache;
        {
            std::unique_lock<std::mutex> verrou(FVerrou);
            FAFaireSignal.wait(verrou, [this] { return FArret || !FAFaire.empty(); });
            if (FArret) return;
            tache = std::move(FAFaire.front());
            FAFaire.pop_front();
        }
        tache->Travail();
        {
            const std::lock_guard<std::mutex> verrou(FVerrou);
            tache->Faite = true;
            --FNonFaites;
            // Handed over whole: the task ends on the main thread.
            FTerminees.push_back(std::move(tache));
        }
        FFaitSignal.notify_all();
        FReveil();
    }
}

void TPoolCodec::Soumettre(qint64 cle, TTravail travail, TLivraison livraison, TLivraison faite) {
    auto tache = std::make_shared<TTache>();
    tache->Cle = cle;
    tache->Travail = std::move(travail);
    tache->Livraison = std::move(livraison);
    tache->SurFaite = std::move(faite);
    FParCle[cle].push_back(tache);
    ++FEnCours;
    const bool aFaire = tache->Travail && !FTravailleurs.empty();
    if (tache->Travail && !aFaire) tache->Travail();
    {
        const std::lock_guard<std::mutex> verrou(FVerrou);
        if (aFaire) {
            ++FNonFaites;
            FAFaire.push_back(std::move(tache));
        } else {
            tache->Faite = true;
            FTerminees.push_back(std::move(tache));
        }
    }
    if (aFaire) FAFaireSignal.notify_one();
    else FReveil();
}

void TPoolCodec::Oublier(qint64 cle) {
    const auto it = FParCle.find(cle);
    if (it == FParCle.end()) return;
    FEnCours -= qsizetype(it->second.size());
    FParCle.erase(it);
}

qsizetype TPoolCodec::Livrer() {
    std::vector<std::shared_ptr<TTache>> faites;
    {
        const std::lock_guard<std::mutex> verrou(FVerrou);
        faites.swap(FTerminees);
    }
    for (const std::shared_ptr<TTache>& faite : faites)
        if (faite->SurFaite) std::exchange(faite->SurFaite, {})();
    qsizetype livrees = 0;
    for (const std::shared_ptr<TTache>& faite : faites) {
        const qint64 cle = faite->Cle;
        for (;;) {
            // Looked up again each time: a delivery may submit or forget.
            const auto it = FParCle.find(cle);
            if (it == FParCle.end()) break;
            std::shared_ptr<TTache> tache = it->second.front();
            {
                const std::lock_guard<std::mutex> verrou(FVerrou);
                if (!tache->Faite) break;
            }
            it->second.pop_front();
            if (it->second.empty()) FParCle.erase(it);
            --FEnCours;
            ++livrees;
            if (tache->Livraison) tache->Livraison();
        }
    }
    return livrees;
}

void TPoolCodec::Attendre() {
    std::unique_lock<std::mutex> verrou(FVerrou);
    FFaitSignal.wait(verrou, [this] { return FNonFaites == 0; });
}
