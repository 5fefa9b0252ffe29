/*
 * Builds a work group whose children are a tab collection, and gets that collection back by a
 * cast.
 */
#include "Ihm/Affichages/GroupeDeTravail.h"

#include "Ihm/Affichages/Onglets.h"

TGroupeDeTravail::TGroupeDeTravail(const QString& id) : TObjetAffichage(id) {
    SetEnfants(std::make_unique<TOnglets>(this));
}

TOnglets& TGroupeDeTravail::Onglets() const { return static_cast<TOnglets&>(*Enfants()); }
