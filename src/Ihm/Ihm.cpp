#include "Ihm/Ihm.h"

#include "Ihm/Saisies/ControleDynamiqueSaisie.h"

// The toolkit defines no class that arrives from outside yet: its units only
// set their process-wide values, in order.
void InitialiserIhm() { InitialiserSaisies(); }
