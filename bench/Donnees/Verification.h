#pragma once
// Run once before measuring: fills the tables of both sides in both orders
// and checks each against what the users say (contents in login order,
// searches, the numbers freed by the deletions and reused, the articles after
// the rollbacks), leaving every table full as the cases expect it. Answers the
// first disagreement, empty when none.

#include "Banc.h"

#include <string>

std::string Verifier(TBanc& banc);
