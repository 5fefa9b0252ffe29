// Sheets of the security parameters and control panels, over fake data.

#include "Planche.h"

std::vector<TypePlanche> PlanchesSecurite() { return {}; }
