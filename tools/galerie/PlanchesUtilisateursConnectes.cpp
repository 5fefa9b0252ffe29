// Sheets of the connected-users panel, over fake data.

#include "Planche.h"

std::vector<TypePlanche> PlanchesUtilisateursConnectes() { return {}; }
