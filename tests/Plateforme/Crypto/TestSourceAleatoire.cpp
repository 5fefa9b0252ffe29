#include "Plateforme/Crypto/SourceAleatoire.h"

#include <gtest/gtest.h>

#include <set>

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

TEST(SourceAleatoire, SystemSourceNeverRepeatsShortDraws) {
    // Enough 16-byte draws to go through the reserve of short draws several
    // times, and draws of the sizes around its limit.
    std::set<QByteArray> vus;
    for (int i = 0; i < 1000; ++i) {
        QByteArray vecteur(16, '\0');
        OctetsAleatoires(vecteur.data(), vecteur.size());
        EXPECT_TRUE(vus.insert(vecteur).second) << "draw " << i;
    }
    for (const qsizetype taille : {8, 63, 64, 65, 4095, 4096, 4097}) {
        QByteArray a(taille, '\0'), b(taille, '\0');
        OctetsAleatoires(a.data(), taille);
        OctetsAleatoires(b.data(), taille);
        EXPECT_NE(a, b) << taille;
    }
}

TEST(SourceAleatoire, SystemSourceFillsLargeBuffers) {
    QByteArray a(4096, '\0'), b(4096, '\0');
    OctetsAleatoires(a.data(), a.size());
    OctetsAleatoires(b.data(), b.size());
    EXPECT_NE(a, b);
    EXPECT_NE(a, QByteArray(4096, '\0'));
}

}  // namespace
