#pragma once
// The button of a display under the current tab of a work group's control:
// the display's picture strip, its hint, exclusive with the other displays'
// buttons (group 1), down while its display is current.

#include "Ihm/BoutonsImage/FlatBoutonImage.h"

#include <functional>

class TAffichage;

class THvFlatBoutonImageOptim : public THvFlatBoutonImage {
public:
    // Hidden until placed; the display outlives the button.
    THvFlatBoutonImageOptim(QWidget* parent, TAffichage& affichage);

    TAffichage& Affichage() const { return FAffichage; }
    // The click, after the group's rule.
    std::function<void()> SurClic;

protected:
    bool event(QEvent* evenement) override;

private:
    TAffichage& FAffichage;
};
