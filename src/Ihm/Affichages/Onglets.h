/*
 * Declares the tab collection, which reuses the generic collection's constructors and adds
 * tab-typed lookup and current-tab access.
 */
#pragma once
// The tabs of a work group.

#include "Ihm/Affichages/CollectionAffichage.h"

class TOnglet;

class TOnglets : public TCollectionAffichage {
public:
    using TCollectionAffichage::TCollectionAffichage;

    TOnglet* ChercherOnglet(const QString& id) const;
    TOnglet* OngletCourant() const;
    void SetOngletCourant(TOnglet* onglet);
};
