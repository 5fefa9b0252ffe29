#pragma once
// A network order of 1 KiB sent through the client-server component (its
// party, the request written by the formatter, the codec, the TCP transport,
// a fake socket), beside the codec alone building the same frame from the
// same request bytes.

#include <string>

// Checks that both sides write the same frame, then registers the case; a
// non-empty answer is the error.
std::string EnregistrerBancsEnvoiOrdre();
