#pragma once
// A zlib stream written by zlib's compress() at the default level, as the
// hand-built frames of the tests carry; one going on far past its message,
// cheaply; and the pieces of crafted ones (FluxFabriques.h).

#include "FluxFabriques.h"

#include <QByteArray>
#include <QtEndian>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <zlib.h>

inline QByteArray Compresser(const QByteArray& octets) {
    uLongf taille = compressBound(uLong(octets.size()));
    QByteArray sortie(qsizetype(taille), Qt::Uninitialized);
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(sortie.data()), &taille,
                       reinterpret_cast<const Bytef*>(octets.constData()), uLong(octets.size())),
              Z_OK);
    sortie.truncate(qsizetype(taille));
    return sortie;
}

// Deflates `octets` on with `flush`, appending to `sortie`.
inline void DeflaterEssai(z_stream& flux, QByteArrayView octets, int flush, QByteArray& sortie) {
    flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(octets.data()));
    flux.avail_in = uInt(octets.size());
    char bloc[16384];
    do {
        flux.next_out = reinterpret_cast<Bytef*>(bloc);
        flux.avail_out = sizeof bloc;
        EXPECT_NE(deflate(&flux, flush), Z_STREAM_ERROR);
        sortie.append(bloc, qsizetype(sizeof bloc - flux.avail_out));
    } while (flux.avail_out == 0);
}

// zlib's head and `octets` deflated up to a flush: a stream that goes on
// with whatever blocks are put after it.
inline QByteArray CompresserOuvert(const QByteArray& octets) {
    z_stream flux{};
    EXPECT_EQ(deflateInit(&flux, Z_DEFAULT_COMPRESSION), Z_OK);
    QByteArray sortie;
    DeflaterEssai(flux, octets, Z_SYNC_FLUSH, sortie);
    deflateEnd(&flux);
    return sortie;
}

// The zlib stream of `octets` followed by `zeros` zero bytes (at least one),
// however many: `octets` deflated up to a flush, then the zeros' own raw
// deflate (made once for each count, a thousandth of their size), then the
// checksum of both.
inline QByteArray CompresserSuiviDeZeros(const QByteArray& octets, qsizetype zeros) {
    static std::map<qsizetype, std::pair<QByteArray, uLong>> suites;
    auto& [suite, adlerZeros] = suites[zeros];
    if (suite.isEmpty()) {
        const QByteArray bloc(1 << 20, '\0');
        z_stream flux{};
        EXPECT_EQ(deflateInit2(&flux, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
        adlerZeros = adler32(0, nullptr, 0);
        for (qsizetype faits = 0; faits < zeros;) {
            const qsizetype morceau = qMin(bloc.size(), zeros - faits);
            faits += morceau;
            DeflaterEssai(flux, QByteArrayView(bloc).first(morceau), faits < zeros ? Z_NO_FLUSH : Z_FINISH, suite);
            adlerZeros = adler32(adlerZeros, reinterpret_cast<const Bytef*>(bloc.constData()), uInt(morceau));
        }
        deflateEnd(&flux);
    }
    const uLong adler = adler32_combine(adler32(1, reinterpret_cast<const Bytef*>(octets.constData()),
                                                uInt(octets.size())),
                                        adlerZeros, z_off_t(zeros));
    char somme[4];
    qToBigEndian<quint32>(quint32(adler), somme);
    return CompresserOuvert(octets) + suite + QByteArray(somme, 4);
}

