#pragma once
// A tab: it holds displays and takes its colours from its work group's set.

#include "Ihm/Affichages/ObjetAffichage.h"

class TAffichages;
class TGroupeDeTravail;

class TOnglet : public TObjetAffichage {
    ORVO_CLASSE(TOnglet, TObjetAffichage)

public:
    TOnglet(TCollectionAffichage& collection, const QString& id);

    TAffichages& Affichages() const;
    // The owner of its collection when that is a work group, else nil.
    TGroupeDeTravail* GroupeDeTravail() const;

    TColor GetCouleur() const override;
    TColor GetCouleurFond() const override;
    TColor GetCouleurSelection() const override;
    TColor GetCouleurClaire() const override;
};
