#pragma once
// The security control panel over a fixed report, for the security theme's
// sheets and the panel's golden test: level 3, machine mode, sorted by
// address (an address with two machines, an address with one, a suspended
// address alone), two saturations.

#include "Planche.h"

class TFichePanneauControleSecuriteClientServeur;

// Without a server component: "Débloquer les IP suspendues" only refreshes.
std::unique_ptr<TFichePanneauControleSecuriteClientServeur> PanneauControleGalerie(const TContextePlanche& contexte);
