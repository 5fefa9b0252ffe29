#pragma once
// Where a base writes beside itself: a folder that must exist (or be made)
// and accept new files. It stands where other systems ask whether a drive
// is ready.

#include "Objets/Serialisation/Resultat.h"

#include <QString>

// Null when the folder (made first when asked) accepts new files; otherwise
// the error that says it does not.
Ref<IResultat> ErreurDossierEcriture(const QString& dossier, bool creer);
