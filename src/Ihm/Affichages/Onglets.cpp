/*
 * Narrows the generic collection's lookup and current-node accessors to tabs with a static cast,
 * without checking the node's type.
 */
#include "Ihm/Affichages/Onglets.h"

#include "Ihm/Affichages/Onglet.h"

TOnglet* TOnglets::ChercherOnglet(const QString& id) const { return static_cast<TOnglet*>(Chercher(id)); }

TOnglet* TOnglets::OngletCourant() const { return static_cast<TOnglet*>(ObjetAffichageCourant()); }

void TOnglets::SetOngletCourant(TOnglet* onglet) { SetObjetAffichageCourant(onglet); }
