#pragma once
// How the program's resource-string lookups reach the dictionary. Every
// lookup already goes through one function of ours
// (TChaineRessource::Texte), so there is no run-time library entry point to
// redirect: the built program is "prepared" from the start (nature 1), and
// starting the translation only installs that function's translator. The
// language module is then loaded at the first lookup.

#include <QtGlobal>

// What the program file is: 0 not prepared, 1 prepared program, 2
// development build redirected in memory, 3 prepared package, 4 package
// whose map was read, 5 development build without a language module.
inline constexpr quint8 kNatureProgrammePrepare = 1;
inline constexpr quint8 UNatureExecutable = kNatureProgrammePrepare;

enum class TypeDemarrageTraduction {
    Aucun,                   // prepared: lookups reach the dictionary already
    RedirectionImpossible,   // not prepared or a package: there is nothing to redirect here
};

// The decision for a nature byte.
TypeDemarrageTraduction DecisionDemarrageTraduction(quint8 nature);

// At the library's initialisation: installs the dictionary's lookup as the
// resource strings' translator (for the program's nature) and answers the
// decision.
TypeDemarrageTraduction DemarrerTraduction();
