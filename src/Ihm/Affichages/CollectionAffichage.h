#pragma once
// A level of the display model: nodes in order, IDs unique regardless of
// case, and the current node. The collection owns and frees its nodes; its
// owner is the node whose children they are (nil or anything else at the
// top).

#include "Ihm/Affichages/ObjetAffichage.h"

#include <QString>
#include <QStringList>

#include <vector>

enum TypeChangementUpdateCollectionAffichage : unsigned {
    CUCA_Structure = 1u << 0,  // a node was shown, hidden, enabled or disabled
    CUCA_Libelles = 1u << 1,   // a caption or hint changed
};
using TChangementsUpdateCollectionAffichage = unsigned;

class TCollectionAffichage {
public:
    explicit TCollectionAffichage(TObject* owner = nullptr) : FOwner(owner) {}
    virtual ~TCollectionAffichage();
    TCollectionAffichage(const TCollectionAffichage&) = delete;
    TCollectionAffichage& operator=(const TCollectionAffichage&) = delete;

    TObject* Owner() const { return FOwner; }

    // Appends, or inserts at the index (clamped to the list); -1, and the
    // node left as it was, when a node of the same ID is already there or
    // the node belongs to a collection.
    int Ajouter(TObjetAffichage* objet);
    int Inserer(TObjetAffichage* objet, int index);
    // Detaches the node without freeing it: the caller has it back. Answers
    // the new count.
    int Supprimer(TObjetAffichage* objet);

    int IndexOf(const TObjetAffichage* objet) const;
    int Nombre() const { return int(FList.size()); }
    int NombreVisibles() const;
    // Nil outside 0..Nombre()-1.
    TObjetAffichage* Objet(int index) const;
    // The first node whose ID equals it, case aside; nil when none.
    TObjetAffichage* Chercher(const QString& id) const;

    TObjetAffichage* ObjetAffichageCourant() const { return FObjetAffichageCourant; }
    // Nil, or a node of this collection (anything else is ignored).
    void SetObjetAffichageCourant(TObjetAffichage* objet);

    // Asks each node's handler for its visibility and activity, children
    // first where they count, and moves the current node off a node that
    // became hidden or inactive.
    void Update(TObject* contexte, TChangementsUpdateCollectionAffichage& changements);

    // "address.ID", the dot always put.
    static QString FabriqueAdresse(const QString& adresse, const QString& id);
    // The parts between dots; empty (nil) for an empty address or when no
    // part. Dots in a row count as one, but a run of two or more at the very
    // end gives a final empty part.
    static QStringList SplitAdresse(const QString& adresse);
    static bool IDValide(const QString& id) { return !id.contains(QLatin1Char('.')); }

private:
    TObject* FOwner;
    TObjetAffichage* FObjetAffichageCourant = nullptr;
    std::vector<TObjetAffichage*> FList;  // owned
};
