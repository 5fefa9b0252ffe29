#pragma once
// The trace object of a traceable parameter, serializable object or
// property description: created on first use, owned, it keeps whether the
// trace is active (it is, until switched off).

#include "Objets/Traces/Traceur.h"

class TTraceObjet {
public:
    bool Active() { return Objet().GetTraceActive(); }
    void SetActive(bool active) { Objet().SetTraceActive(active); }

private:
    TCustomTracable& Objet() {
        if (!FObjet) FObjet.reset(Creer<TCustomTracable>());
        return *FObjet;
    }

    Possede<TCustomTracable> FObjet;
};
