/*
 * Gives typed access to the collection's nodes. Each static cast takes every node, and the current
 * one, to be a TAffichage.
 */
#include "Ihm/Affichages/Affichages.h"

#include "Ihm/Affichages/Affichage.h"

TAffichage* TAffichages::Affichage(int index) const { return static_cast<TAffichage*>(Objet(index)); }

TAffichage* TAffichages::ChercherAffichage(const QString& id) const { return static_cast<TAffichage*>(Chercher(id)); }

TAffichage* TAffichages::AffichageCourant() const { return static_cast<TAffichage*>(ObjetAffichageCourant()); }

void TAffichages::SetAffichageCourant(TAffichage* affichage) { SetObjetAffichageCourant(affichage); }
