#pragma once
// Run once before measuring: fills tables of both sides in both orders, in
// ascending and shuffled order, and checks each against what the users say
// (contents in login order, searches, the numbers freed by the deletions and
// reused, the articles after the rollbacks). Answers the first disagreement,
// empty when none.

#include "Banc.h"

#include <string>

std::string Verifier(const TBanc& banc);
