#pragma once
// The flood of security events on the black-listing.

#include <string>

// Checks that a flood keeps the records within their cap, then registers the
// cases; a non-empty answer is the error.
std::string EnregistrerBancsBlackListage();
