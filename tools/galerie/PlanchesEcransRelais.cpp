// Sheets of the relay's screens, over fake data.

#include "Planche.h"

std::vector<TypePlanche> PlanchesEcransRelais() { return {}; }
