#pragma once
// New GUIDs and their text forms.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/Rtl/Guid.h"

#include <QString>

class THvFactoryGUID : public TClasseNonInstanciable {
public:
    // A new random GUID; raises when the random source fails.
    static TGUID CreateTGUID();
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper case.
    static QString CreateGUID();
    // Its 16 bytes in the platform's memory order (the first three groups
    // little-endian) as 32 upper-case hexadecimal characters.
    static QString CreateGUIDHexa();
};
