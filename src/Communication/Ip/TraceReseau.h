#pragma once
// The network trace "Reseau" (9 levels, dated lines, in the program's path
// with ".Reseau.traces"), whose level the machine hive gives (0, inactive,
// when it does not say). Levels: 1 activation and deactivation, 2
// connections, 3 sends, 4 dispatch. Lines are formatted only when the trace
// writes them.

#include "Plateforme/Rtl/Format.h"

#include <QString>
#include <initializer_list>

inline const QString kNomTraceReseau = QStringLiteral("Reseau");

// Creates the trace, at the library's initialisation.
void DeclarerTraceReseau();

bool TraceReseauActive(int niveau);
void TracerReseau(const QString& format, std::initializer_list<TVarRec> arguments, int niveau);
void IndenterTraceReseau();
void DesindenterTraceReseau();

// A file name beside the program: its path, extension replaced by `extension`.
QString NomFichierTrace(const QString& extension);
