// Sheets of the listening parameters panel, the password dialog, the delay menu and the about window, over fake data.

#include "Planche.h"

std::vector<TypePlanche> PlanchesFichesRelais() { return {}; }
