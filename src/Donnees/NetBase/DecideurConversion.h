#pragma once
// Asked, when a base of an older version could not be opened because its
// journal cannot be replayed on the converted base, whether to open it again
// (after whatever it did to the file, such as dropping the journal).

#include "Objets/Outils/Version.h"

#include "Plateforme/Rtl/Interface.h"

#include <QString>

struct IDecideurConversion : virtual IInterface {
    ORVO_GUID("{C5A81F3E-2D47-4B9C-8E16-3F0A7B2D9C51}")
    virtual bool RelireApresEchecConversion(const QString& nomFichier, quint8 indicateurFormat,
                                            const TypeVersion& version) = 0;
};
