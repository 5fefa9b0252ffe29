#include "Cadre/Cadre.h"

#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/Services/OptionsCommunProduits.h"
#include "Cadre/Services/PaysDistribution.h"

// The framework defines no class that arrives from outside: its units only
// set their process-wide values, in order.
void InitialiserCadre() {
    TCmdLine::Initialiser();
    InitialiserPaysDistribution();
    InitialiserOptionsCommunProduits();
}
