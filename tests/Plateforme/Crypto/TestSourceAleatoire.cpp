#include "Plateforme/Crypto/SourceAleatoire.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(SourceAleatoire, FixedSourceReplaysItsBytesInALoopThenSystemComesBack) {
    TSourceAleatoire* systeme = &SourceAleatoire();
    {
        TSourceAleatoireTemporaire fixe(std::make_unique<TSourceAleatoireFixe>(QByteArray::fromHex("0102030405")));
        EXPECT_NE(&SourceAleatoire(), systeme);
        EXPECT_EQ(Aleatoire32(), 0x04030201u);
        char octets[3];
        OctetsAleatoires(octets, 3);
        EXPECT_EQ(QByteArray(octets, 3), QByteArray::fromHex("050102"));
    }
    EXPECT_EQ(&SourceAleatoire(), systeme);
}

TEST(SourceAleatoire, BoundedDrawScalesTheFullRange) {
    const struct {
        const char* Octets;  // little-endian 32-bit draw
        quint32 Borne, Attendu;
    } cas[] = {
        {"00000000", 22, 0}, {"ffffffff", 22, 21}, {"00000080", 22, 11}, {"ffffffff", 1, 0}, {"12345678", 0, 0},
    };
    for (const auto& c : cas) {
        TSourceAleatoireTemporaire fixe(std::make_unique<TSourceAleatoireFixe>(QByteArray::fromHex(c.Octets)));
        EXPECT_EQ(AleatoireBorne(c.Borne), c.Attendu) << c.Octets << " / " << c.Borne;
    }
}

TEST(SourceAleatoire, SystemSourceFillsLargeBuffers) {
    QByteArray a(4096, '\0'), b(4096, '\0');
    OctetsAleatoires(a.data(), a.size());
    OctetsAleatoires(b.data(), b.size());
    EXPECT_NE(a, b);
    EXPECT_NE(a, QByteArray(4096, '\0'));
}

// Small draws come from a reserve refilled as it runs out: none is given
// twice, across several refills and with sizes that do not divide it.
TEST(SourceAleatoire, SystemSourceNeverRepeatsSmallDraws) {
    QSet<QByteArray> vus;
    for (const qsizetype taille : {16, 13, 64}) {
        for (int i = 0; i < 60; ++i) {
            QByteArray tirage(taille, '\0');
            OctetsAleatoires(tirage.data(), tirage.size());
            EXPECT_FALSE(vus.contains(tirage)) << taille << " " << i;
            vus.insert(tirage);
        }
    }
}

}  // namespace
