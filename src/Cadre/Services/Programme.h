#pragma once
// The program's own file, as the journals and the settings file name it.

#include <QString>

// The executable's file name ("RazideZEB").
QString NomFichierProgramme();
// That name without its last extension, if it has one.
QString NomProgrammeSansExtension();
