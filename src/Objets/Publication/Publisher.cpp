/*
 * Implements the publisher's word tree. Nodes are found or created by walking a path word by word,
 * each word matched on a hash before the string. Notifier climbs from the deepest reachable node
 * to the root, calling each node's callbacks. While notifications are running, a counter turns
 * clean-up into marks, and the outermost notification prunes the marked branches when it ends.
 */
#include "Objets/Publication/Publisher.h"

#include <algorithm>
#include <utility>

// ---- TNoeudEvenement

TNoeudEvenement::TNoeudEvenement(const QString& contenu, TNoeudEvenement* parent)
    : FContenu(contenu),
      FParent(parent),
      FNiveau(parent ? parent->FNiveau + 1 : 0),
      FHashContenu(TPublisher::HashMot(contenu)) {}

TNoeudEvenement* TNoeudEvenement::Enfant(const QString& mot, qint32 hash) const {
    // The hash rejects most other words before the string compare; equal hashes alone never match,
    // e.g. "ABCD" and "XBCD" share a hash but differ as strings.
    for (const auto& enfant : FSuffixes)
        if (enfant->FHashContenu == hash && enfant->FContenu == mot) return enfant.get();
    return nullptr;
}

// ---- TPublisher

TPublisher::TPublisher() : FRacine(std::make_unique<TNoeudEvenement>(QString(), nullptr)) {}

TPublisher::~TPublisher() = default;

qint32 TPublisher::HashMot(const QString& mot) {
    const qsizetype n = mot.size();
    // Example: "API" gives (3 shl 24) + 'I' + ('P' shl 8) + ('A' shl 16); only the length and the
    // last three code units count.
    quint32 hash = quint32(n) << 24;
    if (n >= 1) hash += mot.at(n - 1).unicode();
    if (n >= 2) hash += quint32(mot.at(n - 2).unicode()) << 8;
    if (n >= 3) hash += quint32(mot.at(n - 3).unicode()) << 16;
    return qint32(hash);
}

TNoeudEvenement* TPublisher::NoeudExact(const QStringList& chemin) const {
    TNoeudEvenement* noeud = FRacine.get();
    for (const QString& mot : chemin) {
        noeud = noeud->Enfant(mot, HashMot(mot));
        if (!noeud) return nullptr;
    }
    return noeud;
}

TNoeudEvenement* TPublisher::CreerNoeud(const QStringList& chemin) {
    TNoeudEvenement* noeud = FRacine.get();
    for (const QString& mot : chemin) {
        TNoeudEvenement* enfant = noeud->Enfant(mot, HashMot(mot));
        if (!enfant) {
            noeud->FSuffixes.push_back(std::make_unique<TNoeudEvenement>(mot, noeud));
            enfant = noeud->FSuffixes.back().get();
        }
        noeud = enfant;
    }
    return noeud;
}

TNoeudEvenement* TPublisher::NoeudANotifier(const QStringList& chemin) const {
    TNoeudEvenement* noeud = FRacine.get();
    for (qint32 k = 0;; ++k) {
        // The check comes before the end test, so a deactivated node blocks even a path that ends
        // on it, and a deactivated root blocks every notification.
        if (noeud->FNbDesactivations > 0) return nullptr;
        if (k == chemin.size()) return noeud;
        TNoeudEvenement* enfant = noeud->Enfant(chemin.at(k), HashMot(chemin.at(k)));
        // A word with no node stops the walk at its parent, so a path deeper than any subscription
        // still reaches the subscribers along its prefix.
        if (!enfant) return noeud;
        noeud = enfant;
    }
}

bool TPublisher::Abonner(const QStringList& chemin, const TypeCallbackNotification& callback) {
    TNoeudEvenement* noeud = CreerNoeud(chemin);
    // Duplicates are refused per node only; a callback subscribed on several nodes of one path is
    // called once for each of them.
    if (noeud->FCallbacks.contains(callback)) return false;
    noeud->FCallbacks.append(callback);
    return true;
}

bool TPublisher::Desabonner(const QStringList& chemin, const TypeCallbackNotification& callback) {
    TNoeudEvenement* noeud = NoeudExact(chemin);
    if (!noeud || !noeud->FCallbacks.removeOne(callback)) return false;
    // Prunes the node if it is now empty, then any parents left empty, or marks it while a
    // notification runs.
    Nettoyer(noeud);
    return true;
}

void TPublisher::ViderAbonnes() {
    const auto vider = [](auto& soi, TNoeudEvenement& noeud) -> void {
        noeud.FCallbacks.clear();
        // Nodes stay even when left empty; only a later Nettoyer on them or their children removes
        // them.
        for (const auto& enfant : noeud.FSuffixes) soi(soi, *enfant);
    };
    vider(vider, *FRacine);
}

void TPublisher::ActivationEvenement(const QStringList& chemin, bool activer) {
    TNoeudEvenement* noeud = CreerNoeud(chemin);
    // A node that is active again, with no subscriber and no child, is pruned by Nettoyer.
    noeud->FNbDesactivations += activer ? -1 : 1;
    Nettoyer(noeud);
}

void TPublisher::Notifier(const QStringList& chemin, void* arg) {
    TNoeudEvenement* noeud = NoeudANotifier(chemin);
    if (!noeud) return;
    // No node is freed until the walk ends: it goes up through the parents.
    ++FNotificationsEnCours;
    struct TFin {
        TPublisher& Publisher;
        ~TFin() { Publisher.FinNotification(); }
    } fin{*this};
    for (; noeud; noeud = noeud->FParent) {
        if (noeud->FCallbacks.isEmpty()) continue;
        const QList<TypeCallbackNotification> callbacks = noeud->FCallbacks;  // as it is at this node's turn
        // Example: for the path (API, T, 5) and a node at depth 1, reste is (T, 5).
        const QStringList reste = chemin.mid(noeud->FNiveau);
        for (const TypeCallbackNotification& callback : callbacks)
            if (noeud->FCallbacks.contains(callback)) callback(this, reste, arg);  // unless removed meanwhile
    }
}

void TPublisher::FinNotification() {
    // Only the outermost notification, with the counter back to 0, cleans, and only if something
    // was marked.
    if (--FNotificationsEnCours > 0 || !FNettoyageEnAttente) return;
    FNettoyageEnAttente = false;
    NettoyerMarques(*FRacine);
}

void TPublisher::Nettoyer(TNoeudEvenement* noeud) {
    if (FNotificationsEnCours > 0) {
        noeud->FNettoyageDiffere = true;
        FNettoyageEnAttente = true;
        return;
    }
    // Pruning stops at the first ancestor that still holds anything, and never removes the root,
    // since Retirable needs a parent.
    while (noeud->Retirable()) {
        TNoeudEvenement* parent = noeud->FParent;
        auto& freres = parent->FSuffixes;
        // find_if always finds the node, because its parent owns it among its FSuffixes.
        freres.erase(std::find_if(freres.begin(), freres.end(), [&](const auto& n) { return n.get() == noeud; }));
        noeud = parent;
    }
}

bool TPublisher::NettoyerMarques(TNoeudEvenement& noeud) {
    bool enfantRetire = false;
    auto& enfants = noeud.FSuffixes;
    for (auto it = enfants.begin(); it != enfants.end();) {
        // Children are cleaned first, so a parent emptied by their removal can go in the same
        // pass.
        if (NettoyerMarques(**it)) {
            it = enfants.erase(it);
            enfantRetire = true;
        } else {
            ++it;
        }
    }
    const bool marque = std::exchange(noeud.FNettoyageDiffere, false);
    // An unmarked node goes only when it lost a child, so the empty nodes left by ViderAbonnes
    // stay unless they are marked.
    return (marque || enfantRetire) && noeud.Retirable();
}

qint32 TPublisher::NombreNoeuds() const {
    const auto compter = [](auto& soi, const TNoeudEvenement& noeud) -> qint32 {
        // Counts the node and every descendant, so a fresh publisher gives 1.
        qint32 n = 1;
        for (const auto& enfant : noeud.FSuffixes) n += soi(soi, *enfant);
        return n;
    };
    return compter(compter, *FRacine);
}
