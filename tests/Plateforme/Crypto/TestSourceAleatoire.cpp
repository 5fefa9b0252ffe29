/*
 * Checks the process-wide random source behind Aleatoire32, AleatoireBorne and OctetsAleatoires.
 * TSourceAleatoireTemporaire swaps in another source for its scope and puts the previous one back
 * when the scope ends. TSourceAleatoireFixe replays its bytes in a loop, which makes draws
 * predictable. The system source is checked for distinct results, including short draws served
 * from a reserve, and across fork, where the child must not hand out the parent's reserve.
 */
#include "Plateforme/Crypto/SourceAleatoire.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(SourceAleatoire, FixedSourceReplaysItsBytesInALoopThenSystemComesBack) {
    TSourceAleatoire* systeme = &SourceAleatoire();
    {
        TSourceAleatoireTemporaire fixe(std::make_unique<TSourceAleatoireFixe>(QByteArray::fromHex("0102030405")));
        EXPECT_NE(&SourceAleatoire(), systeme);
        // The first four bytes, read little-endian.
        EXPECT_EQ(Aleatoire32(), 0x04030201u);
        char octets[3];
        // The fifth byte, then the loop starts over: 05, 01, 02.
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
    // The expected values follow from scaling the draw by Borne / 2^32: 0x80000000 × 22 gives 11,
    // 0xFFFFFFFF × 22 gives 21, and a bound of 0 or 1 gives 0.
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
        // The draw's index is printed on a repeat.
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

// A child process does not hand out the draws its parent has in reserve.
TEST(SourceAleatoire, ForkedChildDoesNotReuseTheParentsReserve) {
    QByteArray amorce(16, '\0');
    OctetsAleatoires(amorce.data(), amorce.size());  // the reserve is filled
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    // The child draws from its copy of the process and sends the 16 bytes back through the pipe.
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        char tirage[16];
        OctetsAleatoires(tirage, sizeof tirage);
        const bool ecrit = write(tube[1], tirage, sizeof tirage) == ssize_t(sizeof tirage);
        // _exit leaves without running exit handlers or test teardown in the child.
        _exit(ecrit ? 0 : 1);
    }
    // Closing the write end here lets read see end of stream if the child exits without writing.
    close(tube[1]);
    QByteArray duFils(16, '\0');
    const ssize_t lus = read(tube[0], duFils.data(), duFils.size());
    close(tube[0]);
    int statut = 0;
    ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
    ASSERT_EQ(lus, 16);
    QByteArray duPere(16, '\0');
    // The parent's draw comes after the child's; had the child reused the parent's reserve, both
    // would match.
    OctetsAleatoires(duPere.data(), duPere.size());
    EXPECT_NE(duFils, duPere);
}

}  // namespace
