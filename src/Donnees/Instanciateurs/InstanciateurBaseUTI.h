#pragma once
// What the instantiators of the user base share: the mode given to the
// user bases they make, and the user base's file formats.

#include "Donnees/Instanciateurs/InstanciateurBase.h"

class TInstanciateurBaseUTI : public TCustomInstanciateurBase {
    ORVO_CLASSE(TInstanciateurBaseUTI, TCustomInstanciateurBase)

public:
    TInstanciateurBaseUTI(quint8 mode, bool enregistrerProxies)
        : TCustomInstanciateurBase(enregistrerProxies), FMode(mode) {}

    quint8 Mode() const { return FMode; }
    // A new registry of the user base's formats at each call.
    Ref<IListeNetFormatterClass> ListeFormatters() override;

private:
    quint8 FMode;
};
