// Bytes as a connection receives them, cut into frames, deciphered,
// inflated and dispatched to every order of the protocol: malformed input is
// reported and dropped by the codec, so nothing may escape it.

#include "Communication/Trames/EssaiDecodage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    DecoderOctetsRecus(donnees, taille);
    return 0;
}
