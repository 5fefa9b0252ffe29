// A user-base stream from outside, in whichever of its formats the user-base
// registry picks: read whole into a fresh network user base. A clean error
// of the stream answers false; anything else that escapes is a fault of the
// reader.

#include "Donnees/NetUtilisateurs/FluxBaseUtilisateurs.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    LireFluxBaseUtilisateurs(reinterpret_cast<const char*>(donnees), qint64(taille), QStringLiteral("ZEB"));
    return 0;
}
