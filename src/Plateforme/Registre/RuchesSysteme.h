#pragma once
// The process's two hives. By default each is an INI hive (RucheIni.h), file
// "registre.ini" of a folder that the environment can change:
// - the user's: $ORVO_REGISTRE_UTILISATEUR, else $XDG_CONFIG_HOME/halvorne,
//   else ~/.config/halvorne;
// - the machine's: $ORVO_REGISTRE_MACHINE, else /etc/halvorne.
// The folders are read at the first use of each hive. Tests point both
// variables at temporary folders, or replace a hive outright.

#include "Plateforme/Registre/Ruche.h"

#include <memory>

IRuche& RucheSysteme(TypeRuche ruche);

// Puts another hive in place (nullptr: back to the INI hive of the
// environment, read again at the next use) and hands back the previous one.
std::unique_ptr<IRuche> RemplacerRuche(TypeRuche ruche, std::unique_ptr<IRuche> remplacante);

// The file of the INI hive, as the environment names it now.
QString FichierRucheSysteme(TypeRuche ruche);
