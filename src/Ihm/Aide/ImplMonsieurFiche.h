#pragma once
// The help-page service (IMonsieurFiche): shows a page of the language
// module in the help window, modally, and reads a page's title for the
// title bands' hints. Both catch everything: a missing or malformed page
// answers 0 or an empty title and shows nothing. The application registers
// it as IMonsieurFiche in the extension registry.

#include "Ihm/Activation/MonsieurFiche.h"

#include "Objets/Noyau/ObjetInterfacable.h"

class TMonsieurFiche : public TObjetInterfacable, public virtual IMonsieurFiche {
    ORVO_CLASSE(TMonsieurFiche, TObjetInterfacable)

public:
    TMonsieurFiche() : TObjetInterfacable(true) {}

    // The modal result of the button that closed the page; 0 for an empty
    // identifier, a missing or malformed page, or any failure.
    qint32 AfficherAide(const QString& identifiant) override;
    QString LireTitreAide(const QString& identifiant) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IMonsieurFiche>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }
};
