#pragma once

#include <string>

// Registers the list's cases; an error text when they cannot run.
std::string EnregistrerBancsListes();
