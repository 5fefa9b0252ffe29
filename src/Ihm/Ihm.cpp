#include "Ihm/Ihm.h"

// The toolkit defines no class that arrives from outside yet: its units only
// set their process-wide values, in order.
void InitialiserIhm() {}
