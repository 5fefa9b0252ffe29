#pragma once
// The colour pair of a control: one colour while it is enabled, another while
// it is disabled. Owned by the control (or object) that creates it; a change
// repaints the owner control when there is one.

#include "Ihm/Dessin/Color.h"

class QWidget;

class THvCouleurActive {
public:
    // The owner control may be nil.
    explicit THvCouleurActive(QWidget* controle) : FControle(controle) {}

    TColor CouleurActive() const { return FCouleurActive; }
    TColor CouleurInactive() const { return FCouleurInactive; }
    void SetCouleurActive(TColor couleur) { SetCouleur(true, couleur); }
    void SetCouleurInactive(TColor couleur) { SetCouleur(false, couleur); }

    TColor GetCouleur(bool actif) const { return actif ? FCouleurActive : FCouleurInactive; }
    void SetCouleur(bool actif, TColor couleur);

private:
    QWidget* FControle;  // the owner, which outlives this object
    TColor FCouleurActive = 0;
    TColor FCouleurInactive = 0x00B3B3B3;  // "Souris" CouleurMoyen1
};
