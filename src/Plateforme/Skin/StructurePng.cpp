/*
 * Walks PNG bytes chunk by chunk after the signature, reading each chunk's big-endian length and
 * its type, and accepts them only when an IEND chunk is reached with every chunk before it wholly
 * inside the bytes.
 */
#include "Plateforme/Skin/StructurePng.h"

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kTailleSignature = 8;
constexpr qsizetype kEnteteEtCrc = 12;  // length, type, then the CRC after the data

quint32 LireGrosBoutiste(const char* p) {
    const auto* o = reinterpret_cast<const unsigned char*>(p);
    return (quint32(o[0]) << 24) | (quint32(o[1]) << 16) | (quint32(o[2]) << 8) | quint32(o[3]);
}

}  // namespace

bool StructurePngValide(const QByteArray& octets) {
    if (octets.size() < kTailleSignature || !octets.startsWith(QByteArray(kSignature, kTailleSignature))) return false;
    qsizetype position = kTailleSignature;
    while (octets.size() - position >= kEnteteEtCrc) {
        const quint32 longueur = LireGrosBoutiste(octets.constData() + position);
        // The length is compared with the bytes left once the header and CRC are counted, so
        // position never runs past the end: with 20 bytes left, a length up to 8 fits and 9 is
        // refused.
        if (longueur > quint32(octets.size() - position - kEnteteEtCrc)) return false;
        const bool fin = octets.mid(position + 4, 4) == "IEND";
        position += kEnteteEtCrc + qsizetype(longueur);
        if (fin) return true;
    }
    return false;
}
