#include "RelaisIhm/RelaisIhm.h"

#include "RelaisIhm/VerificationMDP/ImplOutilsVerrouillageIhm.h"

// The relay's windows define no class that arrives from outside: their units
// only set their process-wide values, in order.
void InitialiserRelaisIhm() { DeclarerOutilsVerrouillageIhm(); }
