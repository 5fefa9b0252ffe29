#include "Cadre/Cadre.h"

#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/Utilitaires/OptionsCommunProduits.h"
#include "Cadre/Utilitaires/PaysDistribution.h"
#include "Cadre/Traduction/HooksTraduction.h"

// The framework defines no class that arrives from outside: its units only
// set their process-wide values, in order.
void InitialiserCadre() {
    TCmdLine::Initialiser();
    InitialiserPaysDistribution();
    InitialiserOptionsCommunProduits();
    DemarrerTraduction();
}
