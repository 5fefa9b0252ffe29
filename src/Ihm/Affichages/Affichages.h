#pragma once
// The displays of a tab.

#include "Ihm/Affichages/CollectionAffichage.h"

class TAffichage;

class TAffichages : public TCollectionAffichage {
public:
    using TCollectionAffichage::TCollectionAffichage;

    // Nil outside the list.
    TAffichage* Affichage(int index) const;
    TAffichage* ChercherAffichage(const QString& id) const;
    TAffichage* AffichageCourant() const;
    void SetAffichageCourant(TAffichage* affichage);
};
