/*
 * Builds a display's button, hidden until it is placed. Its image and transparency come from the
 * display, it belongs to group 1, and it starts down if its display is current. A click calls
 * SurClic, and the hint helper sees each event first.
 */
#include "Ihm/Onglets/FlatBoutonImageOptim.h"

#include "Ihm/Affichages/Affichage.h"
#include "Ihm/Onglets/HintTexte.h"

THvFlatBoutonImageOptim::THvFlatBoutonImageOptim(QWidget* parent, TAffichage& affichage)
    : THvFlatBoutonImage(parent), FAffichage(affichage) {
    hide();
    SetTransparent(affichage.Transparent());
    SetTransparentColor(affichage.CouleurTransparente());
    SetImage(&affichage.Image());
    SetGroupIndex(1);
    SetDown(affichage.EstCourant());
    OnClick = [this](QWidget*) {
        if (SurClic) SurClic();
    };
}

bool THvFlatBoutonImageOptim::event(QEvent* evenement) {
    return MontrerHintTexte(evenement, this, FAffichage.Hint()) || THvFlatBoutonImage::event(evenement);
}
