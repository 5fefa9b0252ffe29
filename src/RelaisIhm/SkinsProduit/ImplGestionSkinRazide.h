#pragma once
// The relay's skin manager: the relay's named pictures on its two skin data,
// in the artwork's colours until a set is stored.

#include "RelaisIhm/SkinsProduit/ImplGestionSkinQuenta.h"

class TGestionSkinRazide : public TGestionSkinQuenta {
    ORVO_CLASSE(TGestionSkinRazide, TGestionSkinQuenta)

public:
    using TGestionSkinQuenta::TGestionSkinQuenta;

protected:
    void AjouterImagesProduit(THvbsSkinData& skinData, qint32 numero) override;
};
