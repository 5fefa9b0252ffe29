#pragma once
// Pieces of crafted zlib streams, for the tests and the benchmarks: empty
// blocks, and the end of a message whose last byte comes after them.

#include <QByteArray>
#include <QtEndian>
#include <zlib.h>

// `nombre` empty fixed blocks that are not the last (rounded down to a
// multiple of 4: 4 of them, 10 bits each, take 5 whole bytes), after a
// byte-aligned stream.
inline QByteArray BlocsVides(qsizetype nombre) {
    QByteArray blocs;
    blocs.reserve(nombre / 4 * 5);
    for (qsizetype i = 0; i < nombre / 4; ++i) blocs.append("\x02\x08\x20\x80\x00", 5);
    return blocs;
}

// The end of a stream carrying `message`, after a byte-aligned stream of
// all its bytes but the last: that byte in a final stored block, then the
// checksum of the whole message.
inline QByteArray FinStockee(const QByteArray& message) {
    QByteArray fin = QByteArray::fromHex("010100FEFF");
    fin.append(message.back());
    char somme[4];
    qToBigEndian<quint32>(
        quint32(adler32(1, reinterpret_cast<const Bytef*>(message.constData()), uInt(message.size()))), somme);
    return fin + QByteArray(somme, 4);
}
