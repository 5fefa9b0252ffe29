#pragma once
// 100,000 events into the HTML journal.

#include <string>

// Checks that both sides write the same lines, then registers the cases; a
// non-empty answer is the error.
std::string EnregistrerBancsJournal();
