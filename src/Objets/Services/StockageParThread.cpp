/*
 * Implements per-thread storage. Each thread has a thread_local guardian whose shared identity is
 * flagged as ended when the thread exits. Entries pair an identity with its data object.
 * GetDonnees finds or creates the caller's entry under the lock. Nettoyer moves out the entries of
 * ended threads and frees them outside it.
 */
#include "Objets/Services/StockageParThread.h"

#include "Objets/Noyau/ObjetInterfacable.h"

#include <algorithm>
#include <iterator>

// Marks the thread's identity as ended when the thread ends.
struct TGardienThread {
    // Shared, so entries can still ask whether the thread has ended after the guardian itself is
    // gone.
    std::shared_ptr<TIdentiteThread> Identite = std::make_shared<TIdentiteThread>();
    ~TGardienThread() { Identite->FTerminee = true; }
};

namespace {
thread_local TGardienThread tGardien;
}  // namespace

// Threads are told apart by comparing these pointers. An entry holding an identity keeps its
// address from being reused by a new thread.
std::shared_ptr<const TIdentiteThread> TIdentiteThread::Courante() { return tGardien.Identite; }

TStockageParThread::~TStockageParThread() {
    const std::lock_guard verrou(FVerrou);
    FObjetsParThread.clear();
}

TObject* TStockageParThread::GetDonnees() {
    const std::lock_guard verrou(FVerrou);
    for (const TObjetDeThread& entree : FObjetsParThread)
        if (entree.EstThreadCourant()) return entree.Objet();
    // On this thread's first call, CreerDonnees runs while the lock is held.
    FObjetsParThread.emplace_back(TIdentiteThread::Courante(), CreerDonnees());
    return FObjetsParThread.back().Objet();
}

void TStockageParThread::Nettoyer() {
    std::vector<TObjetDeThread> terminees;
    {
        const std::lock_guard verrou(FVerrou);
        // stable_partition puts live threads' entries first, in their order, and ended ones after.
        const auto debut = std::stable_partition(FObjetsParThread.begin(), FObjetsParThread.end(),
                                                 [](const TObjetDeThread& entree) { return !entree.EstThreadTermine(); });
        // Moved into terminees, whose destruction at the end of the function frees the objects
        // after the lock is released.
        std::move(debut, FObjetsParThread.end(), std::back_inserter(terminees));
        FObjetsParThread.erase(debut, FObjetsParThread.end());
    }
    // The objects go here, once the lock is left.
}

qsizetype TStockageParThread::NombreThreads() const {
    const std::lock_guard verrou(FVerrou);
    return qsizetype(FObjetsParThread.size());
}

Possede<TObject> TStockageInterfacesParThread::CreerDonnees() { return Possede<TObject>(Creer<TListeInterfaces>()); }
