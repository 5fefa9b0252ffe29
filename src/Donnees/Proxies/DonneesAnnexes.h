#pragma once
// The handler of the annexed data that travel with the calls made through a
// proxy list: the calling side gives the bytes that go with each call, the
// serving side opens the context of a call from the bytes received and
// closes it once the call is done.

#include "Plateforme/Rtl/Interface.h"

#include <QByteArray>

struct IGestionDonneesAnnexes : virtual IInterface {
    ORVO_GUID("{92CBCDB6-8F4A-44B7-BB23-2BEBB36FE65E}")
    // Calling side: the bytes sent with a call.
    virtual QByteArray DonneesAnnexes() = 0;
    // Serving side: the context of one call (a base transaction), opened
    // from the bytes received; raises for bytes it does not know.
    virtual Ref<IInterface> CommencerAvecDonnees(const QByteArray& donnees) = 0;
    // Closes the context: kept when the call succeeded, undone otherwise.
    virtual void TerminerAvecResultat(const Ref<IInterface>& contexte, bool succes) = 0;
};
