/*
 * Builds skin data 0 and 1 in turn; each gets the product's pictures from the subclass before
 * being stored under its number.
 */
#include "RelaisIhm/SkinsProduit/ImplGestionSkinQuenta.h"

void TGestionSkinQuenta::CreerSkinDatas() {
    for (qint32 numero : {0, 1}) {
        std::unique_ptr<THvbsSkinData> skinData = CreerSkinData();
        AjouterImagesProduit(*skinData, numero);
        SetSkinData(numero, std::move(skinData));
    }
}
