// PNG bytes whose chunks do not hold together never reach the decoder.

#include "Plateforme/Skin/StructurePng.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// A 4×3 image saved by Qt with one text entry, so the bytes hold a complete, valid chunk sequence.
QByteArray PngValide() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setText(QStringLiteral("HotSpotX"), QStringLiteral("1"));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// Writes a value as 4 bytes, most significant first, as PNG chunk lengths are stored.
QByteArray Grosboutiste(quint32 valeur) {
    const char octets[] = {char(valeur >> 24), char(valeur >> 16), char(valeur >> 8), char(valeur)};
    return QByteArray(octets, 4);
}

}  // namespace

TEST(StructurePng, ChunksCoherentsOuRefus) {
    const QByteArray valide = PngValide();
    // The first 8 bytes are the PNG signature. The 25 bytes after it are the IHDR chunk (length,
    // type, 13 data bytes, CRC), and the last 12 bytes are the IEND chunk.
    const QByteArray signature = valide.left(8);
    // A text chunk announcing 175 MB in a file of a few dozen bytes.
    const QByteArray texteGeant = signature + valide.mid(8, 25) + Grosboutiste(0x0A744500) + "tEXt" + "abc" +
                                  QByteArray(4, '\0') + valide.right(12);
    struct TCas {
        const char* nom;
        QByteArray octets;
        bool attendu;
    };
    // "sans IEND" removes the whole final 12-byte chunk and "coupée dans IEND" only its last byte.
    // 0xFFFFFFF0 is above 2^31 − 1, the largest chunk length PNG allows. "BM" plus zeros lacks the
    // signature.
    const TCas cas[] = {
        {"image écrite par Qt", valide, true},
        {"vide", {}, false},
        {"signature seule", signature, false},
        {"sans IEND", valide.left(valide.size() - 12), false},
        {"coupée dans IEND", valide.left(valide.size() - 1), false},
        {"chunk plus long que le fichier", texteGeant, false},
        {"longueur au-delà de 2^31", signature + Grosboutiste(0xFFFFFFF0) + "IHDR" + QByteArray(20, '\0'), false},
        {"pas une PNG", QByteArray("BM") + QByteArray(60, '\0'), false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(StructurePngValide(c.octets), c.attendu);
    }
}
