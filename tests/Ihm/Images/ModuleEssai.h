#pragma once
// The pictures' test module (tests/Ihm/Images/module) made the program's
// language module. It holds no texts, so it is attached as it is, the
// translations staying those of the module before it; each test attaches it
// again, since other tests of the program may attach modules of their own.

#include "Cadre/Traduction/ChangementDeLangue.h"

#include <gtest/gtest.h>

inline void AttacherModuleImagesEssai() {
    TChangementDeLangue::ModuleDuProgramme();  // the program's own first load is over
    TModuleDeRessources module(QStringLiteral(ORVO_MODULE_IMAGES_ESSAI), nullptr);
    module.AttacherATousLesModules();
    ASSERT_FALSE(LireRessourceModule(TChangementDeLangue::ModuleDuProgramme(), QStringLiteral("PNG/CARRE")).isEmpty());
}
