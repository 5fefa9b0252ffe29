#pragma once
// The help-page service: shows the help page of an identifier and reads a
// page's title (the title band's help button uses both). The application
// registers it; controls fetch it with GetMonsieurFiche and do without help
// when it is nil.

#include "Objets/Noyau/DictionnaireExtensions.h"

#include <QString>

struct IMonsieurFiche : virtual IInterface {
    ORVO_GUID("{DA2A1438-2E27-402D-9781-EA0A61FE00FE}")
    virtual qint32 AfficherAide(const QString& identifiant) = 0;
    virtual QString LireTitreAide(const QString& identifiant) = 0;
};

inline Ref<IMonsieurFiche> GetMonsieurFiche() { return GetService<IMonsieurFiche>(); }
