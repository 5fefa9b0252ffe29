#include "Relais/Relais.h"

// The relay's library defines no class that arrives from outside yet: there
// is nothing to declare.
void InitialiserRelais() {}
