#pragma once
// Skin data on the generated skin file (its elements "button", "gauge",
// "vscrollbar"...), for the skinned controls' tests.

#include "Ihm/GestionSkin/SkinData.h"

#include <memory>

inline std::unique_ptr<THvbsSkinData> SkinGenere() {
    auto skinData = std::make_unique<THvbsSkinData>();
    skinData->ChargerFichierSkin(QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE "/ZEBSkin2011.skn"));
    return skinData;
}
