// A short message's deflate read back by zlib's raw inflate: any bytes, cut
// to the longest message deflated, must come back as they were, within 5
// bytes more than themselves. One deflater for every input, as the codec
// keeps one: an entry of an earlier input must never be taken.
//
//     input: the message

#include "Communication/Trames/DeflateurCourt.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <zlib.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    static TDeflateurCourt deflateur;
    const QByteArrayView message(reinterpret_cast<const char*>(donnees),
                                 qMin<qsizetype>(qsizetype(taille), TDeflateurCourt::kTailleMax));
    QByteArray flux(message.size() + 5, Qt::Uninitialized);
    const qsizetype compresse = deflateur.Deflater(message, flux.data(), flux.size());
    QByteArray relu(message.size() + 1, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) std::abort();
    z.next_in = reinterpret_cast<Bytef*>(flux.data());
    z.avail_in = uInt(compresse);
    z.next_out = reinterpret_cast<Bytef*>(relu.data());
    z.avail_out = uInt(relu.size());
    const int code = inflate(&z, Z_FINISH);
    const bool egal = code == Z_STREAM_END && z.avail_in == 0 && qsizetype(z.total_out) == message.size() &&
                      QByteArrayView(relu).first(message.size()) == message;
    inflateEnd(&z);
    if (compresse == 0 || !egal) {
        std::fprintf(stderr, "deflate court : %s\n", compresse == 0 ? "rien écrit" : "relu autrement");
        std::abort();
    }
    return 0;
}
