/*
 * Implements the display-tree node: where it sits in its owning collection, its chain of parents,
 * the search for another node that can be activated, and activation. Activation collects the path
 * of nodes to make current and lets each one veto, from the top down. Then, level by level, it
 * tells the old current path that it is left and installs the new node. Colours default to system
 * colours, except the light one, which is 0.
 */
#include "Ihm/Affichages/ObjetAffichage.h"

#include "Ihm/Affichages/CollectionAffichage.h"
#include "Ihm/Dessin/CouleursSysteme.h"

#include <vector>

namespace {

// Tells the node it is left, then the current node below it, and so on.
void DesactiverChemin(TObjetAffichage* objet, int drapeau) {
    // Walks down from objet through each level's current child, so every node of the previously
    // current path, from objet to its deepest current descendant, gets SurDesactiver; a null start
    // does nothing.
    for (; objet; objet = objet->Enfants() ? objet->Enfants()->ObjetAffichageCourant() : nullptr)
        if (objet->SurDesactiver) objet->SurDesactiver(*objet, drapeau);
}

}  // namespace

TObjetAffichage::TObjetAffichage(const QString& id) : TObjetInterfacable(false), FID(id) {}

// Delegates to the id constructor first, so the fields are set before the collection sees the
// node.
TObjetAffichage::TObjetAffichage(TCollectionAffichage& collection, const QString& id) : TObjetAffichage(id) {
    collection.Ajouter(this);
}

TObjetAffichage::~TObjetAffichage() {
    // Freed by someone else than its collection: never left behind in it.
    if (FCollection) FCollection->Supprimer(this);
}

void TObjetAffichage::SetEnfants(std::unique_ptr<TCollectionAffichage> enfants) { FEnfants = std::move(enfants); }

int TObjetAffichage::Position() const { return FCollection ? FCollection->IndexOf(this) : -1; }

// Subtracts one for each hidden node before this one: at position 3, with one hidden node ahead,
// the result is 2. The node's own visibility is not checked.
int TObjetAffichage::PositionVisible() const {
    const int position = Position();
    if (position < 0) return -1;
    int visible = position;
    for (int i = 0; i < position; ++i)
        if (!FCollection->Objet(i)->Visible()) --visible;
    return visible;
}

bool TObjetAffichage::EstCourant() const { return FCollection && FCollection->ObjetAffichageCourant() == this; }

TObjetAffichage* TObjetAffichage::Parent() const {
    // dynamic_cast gives nil when the collection's owner is not a display node, which is also
    // where Racine's climb stops.
    return FCollection ? dynamic_cast<TObjetAffichage*>(FCollection->Owner()) : nullptr;
}

TObjetAffichage* TObjetAffichage::Racine() {
    TObjetAffichage* racine = this;
    while (TObjetAffichage* parent = racine->Parent()) racine = parent;
    return racine;
}

TObjetAffichage* TObjetAffichage::SuivantActivable(bool freresSeulement) const {
    if (!FCollection) return nullptr;
    if (!freresSeulement) {
        const TObjetAffichage* parent = Parent();
        // When the parent cannot be shown or used, the search moves up and returns the parent's
        // own next activatable node instead, recursively.
        if (parent && !(parent->Visible() && parent->Actif())) return parent->SuivantActivable(false);
    }
    // Returns the first match in collection order, not the node that follows this one.
    for (int i = 0; i < FCollection->Nombre(); ++i) {
        TObjetAffichage* frere = FCollection->Objet(i);
        if (frere != this && frere->Visible() && frere->Actif()) return frere;
    }
    return nullptr;
}

bool TObjetAffichage::Activer(bool avecAncetres, int drapeau) {
    // The path, deepest first: the current path below the node, the node,
    // and with its ancestors every node up to the top.
    std::vector<TObjetAffichage*> chemin;
    // Inserting at the front keeps the deepest current node first, so chemin reads from that node,
    // through this node, up to the topmost ancestor.
    for (TCollectionAffichage* enfants = Enfants(); enfants && enfants->ObjetAffichageCourant();
         enfants = enfants->ObjetAffichageCourant()->Enfants())
        chemin.insert(chemin.begin(), enfants->ObjetAffichageCourant());
    chemin.push_back(this);
    if (avecAncetres)
        for (TObjetAffichage* parent = Parent(); parent; parent = parent->Parent()) chemin.push_back(parent);

    // Reverse iteration visits from the top down; the first veto returns false before any node has
    // changed.
    for (auto it = chemin.rbegin(); it != chemin.rend(); ++it) {
        TObjetAffichage& objet = **it;
        if (!objet.SurRequeteActiver) continue;
        bool accepter = true;
        objet.SurRequeteActiver(objet, drapeau, accepter);
        if (!accepter) return false;
    }
    for (auto it = chemin.rbegin(); it != chemin.rend(); ++it) {
        TObjetAffichage& objet = **it;
        if (TCollectionAffichage* collection = objet.FCollection) {
            // Before each node becomes current in its collection, the path under that collection's
            // previous current node is told it is left; this includes the node itself when it was
            // already current.
            DesactiverChemin(collection->ObjetAffichageCourant(), drapeau);
            collection->SetObjetAffichageCourant(&objet);
        }
        // estCible is true only for the node Activer was called on, never for its ancestors or
        // descendants.
        if (objet.SurActiver) objet.SurActiver(objet, drapeau, &objet == this);
    }
    return true;
}

TColor TObjetAffichage::GetCouleurFond() const { return clBtnFace; }

TColor TObjetAffichage::GetCouleurSelection() const { return clHighlight; }

TColor TObjetAffichage::GetCouleurClaire() const { return 0; }
