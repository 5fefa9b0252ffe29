#pragma once
// The language module built beside the programs (its help pages), attached
// for a test's life. The translation dictionary is made first, without it,
// as the rest of the suite knows it (the tests' program folder holds no
// module): made while the module is attached, it would stay loaded.

#include "Cadre/Traduction/DictionnaireTraductions.h"
#include "Cadre/Traduction/ModuleDeRessources.h"

class TModuleAideEssai {
public:
    TModuleAideEssai() {
        TSingletonDictionnaireTraductions::GetDictionnaire();
        FModule.AttacherATousLesModules();
    }

private:
    TModuleDeRessources FModule{QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE "/fr.rcc"), nullptr};
};
