#pragma once
// A zlib stream written by zlib's compress() at the default level, as the
// hand-built frames of the tests carry.

#include <QByteArray>
#include <gtest/gtest.h>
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
