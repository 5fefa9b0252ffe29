#pragma once
// A picture made by code instead of loaded: the image cache keeps what a
// treatment registered under a key produces, as it keeps loaded pictures.

#include "Ihm/Images/Graphique.h"

class TTraitementImage {
public:
    virtual ~TTraitementImage() = default;
    // A new picture.
    virtual TGraphique Traitement() = 0;
};
