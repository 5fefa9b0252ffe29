#pragma once
// The two refusals of an envelope: a bad padding and a bad digest should
// cost the same, so that the time of a refusal tells nothing of its cause.

#include <string>

// Registers the case; the bad-padding refusal is the "project" side, the
// bad-digest refusal its baseline (a ratio near 1 is what is wanted).
std::string EnregistrerBancsRefusEnveloppe();
