#pragma once
// The relay's user-base instantiator: a client's (the data server's proxies
// on every network base), whose bases carry the relay's version of the user
// base, 3.0.0.<last number> under the product's name, and create the
// initial articles the relay relies on: the single profile "MonoProfil",
// "SPR" and "INV", and their assignments to "Administration".

#include "Donnees/ProxiesClient/InstanciateurBaseUTIClient.h"

class TInstanciateurBaseUTIRazide : public TInstanciateurBaseUTIClient {
    ORVO_CLASSE(TInstanciateurBaseUTIRazide, TInstanciateurBaseUTIClient)

public:
    // The relay passes its product code, mode 2 and 0. `evenements`
    // (borrowed, may be null) hears the bases opened and closed; it
    // outlives every base made here.
    TInstanciateurBaseUTIRazide(const QString& application, quint8 mode, qint32 dernierNumero,
                                TMulticastEventsManager* evenements = nullptr)
        : TInstanciateurBaseUTIClient(mode), FApplication(application), FDernierNumero(dernierNumero),
          FEvenements(evenements) {}

    const QString& Application() const { return FApplication; }

protected:
    void ApresCreationNetBase(TNetBase& base) override;
    TMulticastEventsManager* Proprietaire() override { return FEvenements; }

private:
    QString FApplication;
    qint32 FDernierNumero;
    TMulticastEventsManager* FEvenements;
};
