#include "Communication/Trames/CompressionTrames.h"

#include "Communication/Trames/EnteteTrame.h"
#include "Plateforme/Rtl/Format.h"

#include <QtEndian>
#include <climits>
#include <isa-l/igzip_lib.h>
#include <libdeflate.h>
#include <cstring>
#include <new>

namespace {

// zlib counts in 32 bits: longer buffers go in pieces.
constexpr qsizetype kMorceau = qsizetype(1) << 30;
// A message's input past its stored form (EntreeMax): a fixed part, and a
// part of its size.
constexpr qsizetype kMargeEntree = 1024;
constexpr qsizetype kDiviseurMargeEntree = 1024;
// Decompressed memory grows from this size, doubling what the stream has
// yielded: never ahead of it by more than that, whatever was held before.
constexpr qsizetype kPasInitial = 64 * 1024;

// zlib's head as libdeflate accepts it: deflate, a window of at most 32 KiB,
// its check, no preset dictionary.
bool EnteteZlibValide(const uchar* p) {
    return (p[0] & 0x0F) == 8 && (p[0] >> 4) <= 7 && (p[1] & 0x20) == 0 && ((p[0] << 8) | p[1]) % 31 == 0;
}

// zlib's head as zlib itself writes it at level 1 with a 32 KiB window,
// before the streams put together here.
void EcrireEnteteZlib(char* p) {
    p[0] = char(0x78);
    p[1] = char(0x01);
}

[[noreturn]] void Echec(const TChaineRessource& texte, int code) {
    if (code == Z_MEM_ERROR) throw std::bad_alloc();
    throw Exception(Format(texte.Texte(), {code}));
}

}  // namespace

// ---- TCompresseurZlib

TCompresseurZlib::TCompresseurZlib() {
    const int code = deflateInit(&FFlux, Z_DEFAULT_COMPRESSION);
    if (code != Z_OK) Echec(CompressionTrames_RS_EchecCompression_D, code);
}

TCompresseurZlib::~TCompresseurZlib() {
    deflateEnd(&FFlux);
}

qsizetype TCompresseurZlib::TailleMax(qsizetype taille) {
    // compressBound's formula, in 64 bits.
    return taille + (taille >> 12) + (taille >> 14) + (taille >> 25) + 13;
}

qsizetype TCompresseurZlib::Compresser(QByteArrayView premier, QByteArrayView second, QByteArray& destination,
                                       qsizetype position) {
    const qsizetype taille = premier.size() + second.size();
    if (second.size() >= kTailleCorpsGarde && taille <= kTailleEntiere && premier.size() <= 0xFFFF)
        if (const qsizetype compresse = CompresserCorpsGarde(premier, second, destination, position)) return compresse;
    if (taille <= kTailleEntiere) {
        // Put together: one call costs less than two.
        FAssemblage.resize(taille);
        if (!premier.isEmpty()) std::memcpy(FAssemblage.data(), premier.data(), size_t(premier.size()));
        if (!second.isEmpty()) std::memcpy(FAssemblage.data() + premier.size(), second.data(), size_t(second.size()));
        premier = {};
        second = FAssemblage;
    }
    if (taille >= kTailleMinEntiere && taille <= kTailleEntiere) {
        const qsizetype place = TailleMax(taille);
        if (destination.size() < position + place) destination.resize(position + place);
        if (const qsizetype compresse = DeflaterEntier(FAssemblage, destination.data() + position, place, true))
            return compresse;
    }
    if (taille < kTailleMinEntiere) return CompresserCourt(FAssemblage, destination, position);
    return CompresserFlux(premier, second, destination, position);
}

qsizetype TCompresseurZlib::CompresserCourt(QByteArrayView message, QByteArray& destination, qsizetype position) {
    // zlib's head and the Adler-32 after the deflate, the checksum by
    // libdeflate's vector code (zlib's took a tenth of the relay's time
    // under load).
    // Stored at worst, 5 bytes more than the message: within TailleMax.
    static_assert(kTailleMinEntiere <= TDeflateurCourt::kTailleMax);
    const qsizetype place = TailleMax(message.size());
    if (destination.size() < position + place) destination.resize(position + place);
    char* p = destination.data() + position;
    EcrireEnteteZlib(p);
    const qsizetype deflate = FDeflateurCourt.Deflater(message, p + 2, place - 6);
    if (deflate == 0) Echec(CompressionTrames_RS_EchecCompression_D, Z_BUF_ERROR);
    qToBigEndian<quint32>(quint32(libdeflate_adler32(1, message.data(), size_t(message.size()))), p + 2 + deflate);
    return deflate + 6;
}

qsizetype TCompresseurZlib::DeflaterEntier(QByteArrayView source, char* sortie, qsizetype place, bool zlib) {
    if (source.size() > qsizetype(UINT32_MAX) || place > qsizetype(UINT32_MAX)) return 0;
    // Made at the first such message: most codecs (a client's) never meet one.
    if (!FEntier) {
        FNiveau = QByteArray(ISAL_DEF_LVL1_DEFAULT, 0);
        FEntier = std::make_unique<isal_zstream>();
    }
    isal_zstream& flux = *FEntier;
    isal_deflate_stateless_init(&flux);
    flux.level = 1;
    flux.level_buf = reinterpret_cast<uint8_t*>(FNiveau.data());
    flux.level_buf_size = uint32_t(FNiveau.size());
    flux.gzip_flag = zlib ? IGZIP_ZLIB : IGZIP_DEFLATE;
    flux.end_of_stream = 1;
    flux.flush = NO_FLUSH;
    flux.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(source.data()));
    flux.avail_in = uint32_t(source.size());
    flux.next_out = reinterpret_cast<uint8_t*>(sortie);
    flux.avail_out = uint32_t(place);
    // Past the room given (its stored form does fit within TailleMax), zlib
    // takes the message.
    return isal_deflate_stateless(&flux) == COMP_OK ? qsizetype(flux.total_out) : 0;
}

qsizetype TCompresseurZlib::CompresserFlux(QByteArrayView premier, QByteArrayView second, QByteArray& destination,
                                           qsizetype position) {
    const qsizetype place = TailleMax(premier.size() + second.size());
    if (place > qsizetype(UINT_MAX)) Echec(CompressionTrames_RS_EchecCompression_D, Z_BUF_ERROR);
    if (destination.size() < position + place) destination.resize(position + place);
    int code = deflateReset(&FFlux);
    if (code != Z_OK) Echec(CompressionTrames_RS_EchecCompression_D, code);
    FFlux.next_out = reinterpret_cast<Bytef*>(destination.data() + position);
    FFlux.avail_out = uInt(place);
    // With room for the bound, each call takes its whole input.
    if (!premier.isEmpty()) {
        FFlux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(premier.data()));
        FFlux.avail_in = uInt(premier.size());
        code = deflate(&FFlux, Z_NO_FLUSH);
        if (code != Z_OK || FFlux.avail_in != 0) Echec(CompressionTrames_RS_EchecCompression_D, code);
    }
    FFlux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(second.data()));
    FFlux.avail_in = uInt(second.size());
    code = deflate(&FFlux, Z_FINISH);
    if (code != Z_STREAM_END) Echec(CompressionTrames_RS_EchecCompression_D, code);
    return place - qsizetype(FFlux.avail_out);
}

qsizetype TCompresseurZlib::CompresserCorpsGarde(QByteArrayView entete, QByteArrayView corps, QByteArray& destination,
                                                qsizetype position) {
    if (corps.size() != FCorpsGarde.size() ||
        std::memcmp(corps.data(), FCorpsGarde.constData(), size_t(corps.size())) != 0) {
        FCorpsGarde.clear();  // kept only once deflated
        FCorpsGardeCompresse.resize(TailleMax(corps.size()));
        const qsizetype compresse =
            DeflaterEntier(corps, FCorpsGardeCompresse.data(), FCorpsGardeCompresse.size(), false);
        if (compresse == 0) return 0;
        FCorpsGardeCompresse.resize(compresse);
        FAdlerCorpsGarde = libdeflate_adler32(1, corps.data(), size_t(corps.size()));
        FCorpsGarde.resize(corps.size());
        std::memcpy(FCorpsGarde.data(), corps.data(), size_t(corps.size()));
    }
    // zlib's head, the message's head as a stored block that is not the
    // last, the body's blocks (the last one final), the Adler-32 of both.
    const qsizetype bloc = entete.isEmpty() ? 0 : 5 + entete.size();
    const qsizetype taille = 2 + bloc + FCorpsGardeCompresse.size() + 4;
    if (taille > TailleMax(entete.size() + corps.size())) return 0;
    if (destination.size() < position + taille) destination.resize(position + taille);
    char* p = destination.data() + position;
    EcrireEnteteZlib(p);
    p += 2;
    if (bloc != 0) {
        *p++ = 0;
        qToLittleEndian<quint16>(quint16(entete.size()), p);
        qToLittleEndian<quint16>(quint16(~quint16(entete.size())), p + 2);
        std::memcpy(p + 4, entete.data(), size_t(entete.size()));
        p += bloc - 1;
    }
    std::memcpy(p, FCorpsGardeCompresse.constData(), size_t(FCorpsGardeCompresse.size()));
    p += FCorpsGardeCompresse.size();
    const uLong adlerEntete = libdeflate_adler32(1, entete.data(), size_t(entete.size()));
    qToBigEndian<quint32>(quint32(adler32_combine(adlerEntete, FAdlerCorpsGarde, z_off_t(corps.size()))), p);
    return taille;
}

// ---- TDecompresseurZlib

TDecompresseurZlib::TDecompresseurZlib() {
    const int code = inflateInit(&FFlux);
    if (code != Z_OK) Echec(CompressionTrames_RS_FluxCorrompu_D, code);
    FEntier = libdeflate_alloc_decompressor();
    if (!FEntier) {
        inflateEnd(&FFlux);
        throw std::bad_alloc();
    }
}

TDecompresseurZlib::~TDecompresseurZlib() {
    libdeflate_free_decompressor(FEntier);
    inflateEnd(&FFlux);
}

void TDecompresseurZlib::GarderCorps(bool garder) {
    FGarderCorps = garder;
    if (!garder) {
        QByteArray().swap(FCorpsGarde);
        QByteArray().swap(FCorpsGardeCompresse);
    }
}

qsizetype TDecompresseurZlib::EntreeMax(qsizetype taille) {
    const qsizetype blocs = qMax<qsizetype>(1, (taille + 0xFFFE) / 0xFFFF);
    return 2 + 5 * blocs + taille + 4 + kMargeEntree + taille / kDiviseurMargeEntree;
}

bool TDecompresseurZlib::LireEntier(QByteArrayView source, QByteArray& destination, qsizetype taille) {
    // What lies past the input the message may take is not read: a stream
    // going on further is read with Lire.
    source = source.first(qMin(source.size(), EntreeMax(taille)));
    if (destination.capacity() < taille) destination.reserve(taille);
    destination.resize(taille);
    if (FGarderCorps && LireParParties(source, destination, taille)) return true;
    // Without an actual size asked for, anything but exactly `taille` bytes fails.
    return libdeflate_zlib_decompress(FEntier, source.data(), size_t(source.size()), destination.data(),
                                      size_t(taille), nullptr) == LIBDEFLATE_SUCCESS;
}

bool TDecompresseurZlib::LireParParties(QByteArrayView source, QByteArray& destination, qsizetype taille) {
    // zlib's head, then the stored block's 3 bits (padded with zeros, as
    // written), its length and the length's complement.
    constexpr qsizetype kDebut = 2 + 5;
    if (source.size() < kDebut) return false;
    const auto* octets = reinterpret_cast<const uchar*>(source.data());
    if (!EnteteZlibValide(octets) || octets[2] != 0) return false;
    const quint16 longueur = qFromLittleEndian<quint16>(octets + 3);
    if (quint16(~longueur) != qFromLittleEndian<quint16>(octets + 5)) return false;
    const qsizetype corps = taille - longueur;
    if (corps < TCompresseurZlib::kTailleCorpsGarde || source.size() < kDebut + longueur) return false;
    const QByteArrayView entete = source.sliced(kDebut, longueur);
    const QByteArrayView suite = source.sliced(kDebut + longueur);
    char* sortie = destination.data() + longueur;
    // The same deflated body decodes to the same bytes: a body deflated
    // apart refers to nothing before it, or it would not have been kept.
    const qsizetype garde = FCorpsGardeCompresse.size();
    const bool meme = garde > 0 && corps == FCorpsGarde.size() && suite.size() >= garde + 4 &&
                      std::memcmp(suite.data(), FCorpsGardeCompresse.constData(), size_t(garde)) == 0;
    qsizetype compresse = garde;
    uLong adlerCorps = FAdlerCorpsGarde;
    if (meme) {
        std::memcpy(sortie, FCorpsGarde.constData(), size_t(corps));
    } else {
        // Inflated alone: a reference into the head fails here, and the
        // whole stream's reading takes it.
        size_t lus = 0;
        if (libdeflate_deflate_decompress_ex(FEntier, suite.data(), size_t(suite.size()), sortie, size_t(corps), &lus,
                                             nullptr) != LIBDEFLATE_SUCCESS)
            return false;
        compresse = qsizetype(lus);
        if (suite.size() < compresse + 4) return false;
        adlerCorps = libdeflate_adler32(1, sortie, size_t(corps));
    }
    const uLong adlerEntete = libdeflate_adler32(1, entete.data(), size_t(longueur));
    if (adler32_combine(adlerEntete, adlerCorps, z_off_t(corps)) != qFromBigEndian<quint32>(suite.data() + compresse))
        return false;
    if (longueur > 0) std::memcpy(destination.data(), entete.data(), size_t(longueur));
    if (!meme) {
        FCorpsGardeCompresse.resize(compresse);
        std::memcpy(FCorpsGardeCompresse.data(), suite.data(), size_t(compresse));
        FCorpsGarde.resize(corps);
        std::memcpy(FCorpsGarde.data(), sortie, size_t(corps));
        FAdlerCorpsGarde = adlerCorps;
    }
    return true;
}

void TDecompresseurZlib::Commencer(QByteArrayView source) {
    const int code = inflateReset(&FFlux);
    if (code != Z_OK) Echec(CompressionTrames_RS_FluxCorrompu_D, code);
    // A frame's payload is below 4 GB, so one count holds it.
    FSource = source.first(qMin<qsizetype>(source.size(), UINT_MAX));
    FFini = false;
    Borner(kTailleEnteteMessage);
}

void TDecompresseurZlib::Borner(qsizetype taille) {
    FFinMessage = taille;
    FLimite = EntreeMax(taille);
}

void TDecompresseurZlib::Alimenter(qsizetype limite) {
    const qsizetype pris = qsizetype(FFlux.total_in);
    FFlux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(FSource.data() + pris));
    FFlux.avail_in = uInt(qMax<qsizetype>(0, qMin(limite, FSource.size()) - pris));
}

qsizetype TDecompresseurZlib::Lire(QByteArray& destination, qsizetype presents, qsizetype minimum,
                                   qsizetype maximum) {
    while (presents < minimum && !FFini) {
        const qsizetype cible = qMin(maximum, qMax(kPasInitial, presents * 2));
        // Reserved exactly: a plain resize would round the block up to a
        // power of two, past what was asked.
        if (destination.capacity() < cible) destination.reserve(cible);
        destination.resize(cible);
        uInt sortie = uInt(qMin(cible - presents, kMorceau));
        Alimenter(FLimite);
        FFlux.next_out = reinterpret_cast<Bytef*>(destination.data() + presents);
        // Before the message's last byte, inflate crosses in one call what
        // yields nothing (empty blocks, the message's own); the last byte
        // is reached across them without room, then given alone, stopping
        // at its block's end: inflate never reaches the checksum on its own
        // and Terminer decides whether it belongs to the message.
        const qsizetype avant = FFinMessage - 1 - qsizetype(FFlux.total_out);
        int mode = Z_NO_FLUSH;
        if (avant > 0) {
            sortie = uInt(qMin<qsizetype>(sortie, avant));
        } else {
            FFlux.avail_out = 0;
            if (inflate(&FFlux, Z_NO_FLUSH) == Z_STREAM_END) {
                FFini = true;  // ended short of the message
                break;
            }
            mode = Z_BLOCK;  // a fault met is met again below
        }
        FFlux.avail_out = sortie;
        const int code = inflate(&FFlux, mode);
        presents += sortie - FFlux.avail_out;
        if (code == Z_STREAM_END) {
            FFini = true;
        } else if (code == Z_BUF_ERROR) {
            break;  // no progress: the input ran out
        } else if (code != Z_OK && (FFlux.avail_out != 0 || code != Z_DATA_ERROR)) {
            // Bad data met once the room is full lies past what was asked;
            // asking for more meets it again.
            Echec(CompressionTrames_RS_FluxCorrompu_D, code);
        }
    }
    destination.resize(presents);
    if (presents < minimum) {
        // Input left past what the message may take: a crafted stream.
        if (!FFini && FLimite < FSource.size() && qsizetype(FFlux.total_in) >= FLimite)
            Echec(CompressionTrames_RS_FluxCorrompu_D, Z_DATA_ERROR);
        throw Exception(CompressionTrames_RS_MessageTronque.Texte());
    }
    return presents;
}

void TDecompresseurZlib::Terminer() {
    // One byte of room, never kept: a byte past the message ends the
    // reading, so that a stream going on is never inflated. Stopping at each
    // block's end, inflate otherwise crosses only what yields nothing (block
    // ends, empty blocks) up to the stream's end, within kRegardFin bytes.
    const qsizetype regard = qsizetype(FFlux.total_in) + kRegardFin;
    char octet = 0;
    while (!FFini) {
        // The last block ended: the checksum follows.
        const bool somme = (FFlux.data_type & 192) == 192;
        Alimenter(regard);
        FFlux.next_out = reinterpret_cast<Bytef*>(&octet);
        FFlux.avail_out = 1;
        const int code = inflate(&FFlux, somme ? Z_NO_FLUSH : Z_BLOCK);
        if (code == Z_STREAM_END) {
            FFini = true;
        } else if (FFlux.avail_out == 0) {
            return;  // the stream goes on past the message: ignored
        } else if (code == Z_BUF_ERROR || (somme && code == Z_OK)) {
            // The input ran out: past what is looked at, ignored; else cut.
            if (regard < FSource.size()) return;
            throw Exception(CompressionTrames_RS_MessageTronque.Texte());
        } else if (code == Z_DATA_ERROR && !somme) {
            return;  // bad data past the message, its last block not ended: ignored
        } else if (code != Z_OK) {
            Echec(CompressionTrames_RS_FluxCorrompu_D, code);  // a wrong checksum among them
        }
    }
}
