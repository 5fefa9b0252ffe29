// A network-database stream from outside: its skeleton, its copy and its
// whole read. A clean error of the stream answers false; anything else that
// escapes is a fault of the reader.

#include "Donnees/NetFormat/ParcoursNetFichier.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    ParcourirNetFichier(reinterpret_cast<const char*>(donnees), qint64(taille));
    return 0;
}
