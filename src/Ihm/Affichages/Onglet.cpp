/*
 * Builds a tab whose children are a display collection. Each colour comes from the colour set of
 * the work group that owns the tab's collection, falling back to the base node's defaults, or to 0
 * for the main colour, when there is no such group.
 */
#include "Ihm/Affichages/Onglet.h"

#include "Ihm/Affichages/Affichages.h"
#include "Ihm/Affichages/GroupeDeTravail.h"

TOnglet::TOnglet(TCollectionAffichage& collection, const QString& id) : TObjetAffichage(id) {
    // The children are created before the tab joins the collection, so the tab already has them
    // once it is added.
    SetEnfants(std::make_unique<TAffichages>(this));
    collection.Ajouter(this);
}

TAffichages& TOnglet::Affichages() const { return static_cast<TAffichages&>(*Enfants()); }

TGroupeDeTravail* TOnglet::GroupeDeTravail() const {
    return Collection() ? dynamic_cast<TGroupeDeTravail*>(Collection()->Owner()) : nullptr;
}

TColor TOnglet::GetCouleur() const {
    const TGroupeDeTravail* groupe = GroupeDeTravail();
    return groupe ? groupe->JeuCouleurs().CouleurFoncee : 0;
}

TColor TOnglet::GetCouleurFond() const {
    const TGroupeDeTravail* groupe = GroupeDeTravail();
    return groupe ? groupe->JeuCouleurs().CouleurMoyen1 : TObjetAffichage::GetCouleurFond();
}

TColor TOnglet::GetCouleurSelection() const {
    const TGroupeDeTravail* groupe = GroupeDeTravail();
    return groupe ? groupe->JeuCouleurs().CouleurFoncee : TObjetAffichage::GetCouleurSelection();
}

TColor TOnglet::GetCouleurClaire() const {
    const TGroupeDeTravail* groupe = GroupeDeTravail();
    return groupe ? groupe->JeuCouleurs().CouleurLight : TObjetAffichage::GetCouleurClaire();
}
