#pragma once
// The program's own file, as the journals, the settings file and the
// installed service name it.

#include <QString>

// The executable's full path, links resolved.
QString CheminProgramme();
// The executable's file name ("RazideZEB").
QString NomFichierProgramme();
// That name without its last extension, if it has one.
QString NomProgrammeSansExtension();
