/*
 * Keeps the filling child over the panel's rectangle inset by the border width, placing it again
 * on each border, child or size change.
 */
#include "Ihm/Dialogues/PanneauContenu.h"

void TPanneauContenu::SetBorderWidth(int largeur) {
    FBorderWidth = qMax(0, largeur);
    Placer();
}

void TPanneauContenu::SetRemplissage(QWidget* enfant) {
    FRemplissage = enfant;
    Placer();
}

void TPanneauContenu::resizeEvent(QResizeEvent* evenement) {
    THvCustomPanelArrondi::resizeEvent(evenement);
    Placer();
}

void TPanneauContenu::Placer() {
    // A child moved under another parent is left alone; a 100×50 panel with a border of 3 gives
    // the child (3,3) 94×44.
    if (FRemplissage && FRemplissage->parentWidget() == this)
        FRemplissage->setGeometry(rect().adjusted(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth));
}
