#pragma once
// The display model: a tree of named nodes that the tab controls show. A
// work group holds tabs, a tab holds displays, and every level keeps which of
// its children is current. Activating a node asks the vetoes from the top
// down, tells the nodes of the previous path that they are left, and makes
// the new path current. Pure model: no widget.
//
// A node belongs to the collection that holds it, which frees it; a node
// frees its own child collection.

#include "Ihm/Dessin/Color.h"
#include "Objets/Noyau/ObjetInterfacable.h"

#include <QString>

#include <functional>
#include <memory>

class TCollectionAffichage;
class TGraphique;
class TObjetAffichage;

// What the update walk asks of a node's handler; it may change any field.
struct TEtatMiseAJour {
    bool Visible = true;
    bool Actif = true;
    bool Force = false;  // count the node as changed even when it is not
};

// The handlers a window attaches; `drapeau` is the caller's, passed through.
using TSurMiseAJour = std::function<void(TObject* contexte, TObjetAffichage& objet, TEtatMiseAJour& etat)>;
using TSurActiver = std::function<void(TObjetAffichage& objet, int drapeau, bool estCible)>;
using TSurRequeteActiver = std::function<void(TObjetAffichage& objet, int drapeau, bool& accepter)>;
using TSurDesactiver = std::function<void(TObjetAffichage& objet, int drapeau)>;

class TObjetAffichage : public TObjetInterfacable {
    ORVO_CLASSE(TObjetAffichage, TObjetInterfacable)

public:
    explicit TObjetAffichage(const QString& id);
    // Also added to the collection; the node stays detached (Position -1)
    // when the collection refuses its ID.
    TObjetAffichage(TCollectionAffichage& collection, const QString& id);
    ~TObjetAffichage() override;

    TCollectionAffichage* Collection() const { return FCollection; }
    // The node's own children (nil for a leaf).
    TCollectionAffichage* Enfants() const { return FEnfants.get(); }

    const QString& ID() const { return FID; }
    const QString& Libelle() const { return FLibelle; }
    void SetLibelle(const QString& libelle) { FLibelle = libelle; }
    // Falls back to the caption when empty.
    QString LibelleCourt() const { return FLibelleCourt.isEmpty() ? FLibelle : FLibelleCourt; }
    void SetLibelleCourt(const QString& libelle) { FLibelleCourt = libelle; }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& hint) { FHint = hint; }
    bool Visible() const { return FVisible; }
    bool Actif() const { return FActif; }

    TSurMiseAJour SurMiseAJour;
    TSurActiver SurActiver;
    TSurRequeteActiver SurRequeteActiver;
    TSurDesactiver SurDesactiver;

    // In the collection, -1 when detached; the visible position counts only
    // the visible nodes before it.
    int Position() const;
    int PositionVisible() const;
    bool EstCourant() const;
    // The node owning the collection, nil at the top; the topmost one.
    TObjetAffichage* Parent() const;
    TObjetAffichage* Racine();

    // The first other visible and active node of the collection. Not
    // restricted to siblings, it looks among the parent's siblings (and
    // upwards) when the parent itself is hidden or inactive.
    TObjetAffichage* SuivantActivable(bool freresSeulement) const;

    // Makes the node (and, with its ancestors, the path from the top)
    // current; false when a handler vetoed, nothing being changed then.
    bool Activer(bool avecAncetres, int drapeau);

    virtual TColor GetCouleur() const = 0;
    virtual TColor GetCouleurFond() const;
    virtual TColor GetCouleurSelection() const;
    virtual TColor GetCouleurClaire() const;
    // The picture of its menu item; nil when it has none.
    virtual const TGraphique* GetImageMenu() { return nullptr; }

protected:
    // Given by the constructors of the classes that have children.
    void SetEnfants(std::unique_ptr<TCollectionAffichage> enfants);

private:
    friend class TCollectionAffichage;
    friend class TSetupObjetAffichage;

    TCollectionAffichage* FCollection = nullptr;
    QString FID;
    QString FLibelle;
    QString FLibelleCourt;
    QString FHint;
    bool FVisible = true;
    bool FActif = true;
    std::unique_ptr<TCollectionAffichage> FEnfants;
};

// The only way, with the update walk, to change a node's visibility and activity.
class TSetupObjetAffichage {
public:
    TSetupObjetAffichage() = delete;
    static void SetVisible(TObjetAffichage& objet, bool visible) { objet.FVisible = visible; }
    static void SetActif(TObjetAffichage& objet, bool actif) { objet.FActif = actif; }
};
