// Two zlib streams read whole by a decompressor that keeps the last body it
// read by its parts and by one that does not: each stream must give both
// the same answer and, when read, the same bytes (the second stream meets
// the body kept from the first).
//
//     input: u32 size asked, u16 n, n bytes of the first stream, the second stream

#include "Communication/Trames/CompressionTrames.h"

#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    if (taille < 6) return 0;
    // Sizes up to the range read whole, and a little past it.
    const qsizetype demande = qsizetype(qFromLittleEndian<quint32>(donnees) % (TCompresseurZlib::kTailleEntiere + 64));
    const qsizetype premier = qMin<qsizetype>(qFromLittleEndian<quint16>(donnees + 4), qsizetype(taille) - 6);
    const QByteArrayView octets(reinterpret_cast<const char*>(donnees) + 6, qsizetype(taille) - 6);
    TDecompresseurZlib gardant;
    gardant.GarderCorps(true);
    TDecompresseurZlib simple;
    QByteArray parParties;
    QByteArray entier;
    for (const QByteArrayView flux : {octets.first(premier), octets.sliced(premier)}) {
        const bool lu = gardant.LireEntier(flux, parParties, demande);
        if (lu != simple.LireEntier(flux, entier, demande) || (lu && parParties != entier)) {
            std::fprintf(stderr, "lecture par parties : %s\n", lu ? "autres octets" : "autre réponse");
            std::abort();
        }
    }
    return 0;
}
