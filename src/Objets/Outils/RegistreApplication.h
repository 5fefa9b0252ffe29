#pragma once
// The application's values in the current user's registry hive, under the
// root "Software\Halvorne\" + application name + "\" + major.minor + "\":
// the "Session" values (among them the number of remembered bases and the
// recently opened bases "Base 1" to "Base 20", most recent first) and the
// "Client" values of older versions. Set up by InitialiserRegistre at start;
// freed with the other process-wide state by FinaliserObjets. Before
// InitialiserRegistre, reads give empty texts and writes do nothing.
// Failures raise nothing: a value that cannot be read is empty.

#include "Objets/Outils/Version.h"

#include <QString>

inline constexpr int kNombreBasesRecentesMax = 20;

// Sets the root from the version, then reads the number of remembered bases
// (LireNombreBasesMemorisees).
void InitialiserRegistre(const TypeVersion& version, int n);
// The root, with its final "\"; empty before InitialiserRegistre.
QString RacineRegistre();

void EcrireValeurSession(const QString& Key, const QString& Value);
QString LireValeurSession(const QString& Key);
QString LireValeurClient(const QString& Key);

// "Base " + i of the session values.
QString LireBaseRecente(int i);
// Puts the path first among the recent bases, moving down those before its
// former place (or all of them, the twentieth dropped, when it was not
// there). Paths compare exactly: on this system two paths that differ in
// case are two files.
void AjouterBaseRecente(const QString& path);

// The number of remembered bases, as last read or set.
int NombreBasesMemorisees();
// Writes it as "NombreBasesMemorisees" in decimal.
void EcrireNombreBasesMemorisees();
// Reads "NombreBasesMemorisees". A value that is missing, empty, or not a
// decimal number from 0 to kNombreBasesRecentesMax (a hand-edited or
// damaged value) is replaced by n div 2 (within those bounds), which is
// written back.
void LireNombreBasesMemorisees(int n);
