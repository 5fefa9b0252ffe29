#pragma once
// Publish/subscribe of events named by paths of words ("API", a table name,
// an operation, an article number). Subscriptions hang in a tree whose nodes
// are the words of the paths. Notifying a path calls the callbacks subscribed
// on its deepest existing node and on every shorter prefix, deepest first,
// each with the rest of the path from its node on. Any prefix can be
// deactivated: a notification that meets a deactivated node on its way
// reaches nobody.
//
// Callbacks may subscribe and unsubscribe during a notification, even
// themselves: one added waits for the next notification, one removed is not
// called any more, and the nodes that become empty are removed once the
// outermost notification has ended.
//
// Words compare exactly (case-sensitive). Main thread only.

#include "Objets/Noyau/MulticastEvent.h"

#include "Plateforme/Rtl/Objet.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

class TPublisher;

// (the publisher, the rest of the path from the subscription's node on, the
// notification's argument). Two subscriptions are the same when they call
// the same method on the same object.
struct TypeCallbackNotification : TMethode<TPublisher*, const QStringList&, void*> {
    using TMethode::TMethode;
};

// One word of the tree; owned by its parent, the root by the publisher.
class TNoeudEvenement {
public:
    TNoeudEvenement(const QString& contenu, TNoeudEvenement* parent);
    TNoeudEvenement(const TNoeudEvenement&) = delete;
    TNoeudEvenement& operator=(const TNoeudEvenement&) = delete;

    const QString& Contenu() const { return FContenu; }
    qint32 Niveau() const { return FNiveau; }

private:
    friend class TPublisher;

    TNoeudEvenement* Enfant(const QString& mot, qint32 hash) const;
    // Not the root, not deactivated, nothing subscribed, no child.
    bool Retirable() const {
        return FParent && FNbDesactivations == 0 && FCallbacks.isEmpty() && FSuffixes.empty();
    }

    QString FContenu;
    qint32 FNbDesactivations = 0;  // deactivated while above 0
    TNoeudEvenement* FParent;
    qint32 FNiveau;
    qint32 FHashContenu;
    std::vector<std::unique_ptr<TNoeudEvenement>> FSuffixes;  // in order of creation
    QList<TypeCallbackNotification> FCallbacks;                // in order of subscription
    bool FNettoyageDiffere = false;  // to clean up once the notifications have ended
};

class TPublisher : public TObject {
    ORVO_CLASSE(TPublisher, TObject)

public:
    TPublisher();
    ~TPublisher() override;
    TPublisher(const TPublisher&) = delete;
    TPublisher& operator=(const TPublisher&) = delete;

    // Subscribes at the path's node, created as needed; false when the node
    // holds that subscription already. The empty path is the root: every event.
    bool Abonner(const QStringList& chemin, const TypeCallbackNotification& callback);
    bool AbonnerATout(const TypeCallbackNotification& callback) { return Abonner({}, callback); }
    // Removes the subscription from the path's own node; false when that
    // node does not exist or does not hold it.
    bool Desabonner(const QStringList& chemin, const TypeCallbackNotification& callback);
    bool AbonnerOuDesabonner(bool abonner, const QStringList& chemin, const TypeCallbackNotification& callback) {
        return abonner ? Abonner(chemin, callback) : Desabonner(chemin, callback);
    }
    // Every subscription of every node; the nodes stay.
    void ViderAbonnes();
    // Counts one deactivation of the path's node (created as needed) off,
    // or on; the node is active again once its deactivations are counted off.
    void ActivationEvenement(const QStringList& chemin, bool activer);
    void Notifier(const QStringList& chemin, void* arg);

    // The nodes of the tree, the root included.
    qint32 NombreNoeuds() const;

    // (length shl 24) + last code unit + (the one before shl 8) + (the
    // third from the end shl 16), the terms that the length allows.
    static qint32 HashMot(const QString& mot);

private:
    // The node of the whole path, nil when it does not exist.
    TNoeudEvenement* NoeudExact(const QStringList& chemin) const;
    // The node of the whole path, created as needed.
    TNoeudEvenement* CreerNoeud(const QStringList& chemin);
    // The deepest existing node along the path; nil when a node on the way
    // (the root included) is deactivated.
    TNoeudEvenement* NoeudANotifier(const QStringList& chemin) const;
    // Removes the node, then its parent, ... while they are removable; during
    // a notification, marks it for later.
    void Nettoyer(TNoeudEvenement* noeud);
    // The clean-up of the marked nodes and of their parents; whether `noeud`
    // is then to be removed.
    bool NettoyerMarques(TNoeudEvenement& noeud);
    void FinNotification();

    std::unique_ptr<TNoeudEvenement> FRacine;
    qint32 FNotificationsEnCours = 0;
    bool FNettoyageEnAttente = false;
};
