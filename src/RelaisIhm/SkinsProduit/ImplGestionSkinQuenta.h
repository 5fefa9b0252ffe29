#pragma once
// The product family's skin manager: skin data 0 for the main windows and 1
// for dialogs and message boxes, each given the product's pictures before
// the title pictures and the set "Olive".

#include "Ihm/GestionSkin/ImplGestionSkin.h"

class TGestionSkinQuenta : public TGestionSkin {
    ORVO_CLASSE(TGestionSkinQuenta, TGestionSkin)

public:
    using TGestionSkin::TGestionSkin;

protected:
    void CreerSkinDatas() override;
    // Adds the product's named pictures to new skin data of that number.
    virtual void AjouterImagesProduit(THvbsSkinData& skinData, qint32 numero) = 0;
};
