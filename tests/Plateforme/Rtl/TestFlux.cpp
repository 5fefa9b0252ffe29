#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Flux.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {
QByteArray Lire(TStream& flux, qint64 n) {
    QByteArray b(n, '\xEE');
    b.resize(flux.Read(b.data(), n));
    return b;
}

TEST(MemoryStream, GrowsReadsAndRefusesNegativeCounts) {
    TMemoryStream m;
    EXPECT_EQ(m.Write("abc", 3), 3);
    EXPECT_EQ(m.Write("defg", 4), 4);
    EXPECT_EQ(m.Position(), 7);
    EXPECT_EQ(m.Size(), 7);
    EXPECT_EQ(m.Bytes(), QByteArray("abcdefg"));

    m.SetPosition(2);
    EXPECT_EQ(m.Write("XY", 2), 2);  // overwrites in place
    EXPECT_EQ(m.Size(), 7);
    m.SetPosition(5);
    EXPECT_EQ(Lire(m, 10), QByteArray("fg"));  // short read at the end
    EXPECT_EQ(Lire(m, 10), QByteArray());

    char c = 0;
    EXPECT_EQ(m.Read(&c, -1), 0);
    EXPECT_EQ(m.Write("z", -1), 0);
    EXPECT_EQ(m.Bytes(), QByteArray("abXYefg"));

    // Many small writes, as the formatters do them byte by byte.
    TMemoryStream grand;
    for (int i = 0; i < 200000; ++i) grand.WriteBuffer(&i, 1);
    EXPECT_EQ(grand.Size(), 200000);
    EXPECT_EQ(static_cast<const char*>(grand.Memory())[199999], char(199999 & 0xFF));

    m.Clear();
    EXPECT_EQ(m.Size(), 0);
    EXPECT_EQ(m.Position(), 0);
}

TEST(MemoryStream, SeekAndSizeRules) {
    TMemoryStream m;
    m.WriteBuffer("abc", 3);
    EXPECT_EQ(m.Seek(-1, soEnd), 2);
    EXPECT_EQ(m.Seek(-1, soCurrent), 1);
    EXPECT_EQ(m.Seek(10, soBeginning), 10);  // past the end: allowed
    EXPECT_EQ(m.Size(), 3);
    EXPECT_EQ(Lire(m, 1), QByteArray());
    m.WriteBuffer("z", 1);  // fills the gap with zeros
    EXPECT_EQ(m.Bytes(), QByteArray("abc\0\0\0\0\0\0\0z", 11));

    // Before the start, or an overflowing offset: refused, position kept.
    EXPECT_THROW(m.Seek(-1, soBeginning), EStreamError);
    EXPECT_THROW(m.Seek(-12, soEnd), EStreamError);
    EXPECT_THROW(m.Seek(std::numeric_limits<qint64>::max(), soCurrent), EStreamError);
    EXPECT_EQ(m.Position(), 11);

    m.SetSize(2);  // truncating brings the position back
    EXPECT_EQ(m.Position(), 2);
    EXPECT_EQ(m.Bytes(), QByteArray("ab"));
    m.SetSize(4);  // extending adds zeros and keeps the position
    EXPECT_EQ(m.Position(), 2);
    EXPECT_EQ(m.Bytes(), QByteArray("ab\0\0", 4));
    EXPECT_THROW(m.SetSize(-1), EStreamError);

    // Sizes beyond what a memory stream may hold fail without allocating.
    EXPECT_THROW(m.SetSize(qint64(1) << 40), EStreamError);
    m.SetPosition(std::numeric_limits<qint32>::max());
    EXPECT_EQ(m.Write("x", 1), 0);
    EXPECT_THROW(m.WriteBuffer("x", 1), EWriteError);
    EXPECT_EQ(m.Size(), 4);
}

TEST(MemoryStream, CheckedTransfersRaiseOnShortCounts) {
    TMemoryStream m;
    m.WriteBuffer("abcd", 4);
    m.SetPosition(1);
    char tampon[8] = {};
    try {
        m.ReadBuffer(tampon, 4);
        FAIL() << "EReadError attendue";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur de lecture du flux"));
    }
    EXPECT_THROW(m.ReadBuffer(tampon, -1), EReadError);
    m.SetPosition(0);
    m.ReadBuffer(tampon, 0);  // nothing asked, nothing raised
    m.ReadBuffer(tampon, 4);
    EXPECT_EQ(QByteArray(tampon, 4), QByteArray("abcd"));
}

TEST(MemoryStream, CopyFromAndStreamCopies) {
    QByteArray donnees(100000, Qt::Uninitialized);  // more than one copy buffer
    for (int i = 0; i < donnees.size(); ++i) donnees[i] = char(i * 7);
    TMemoryStream source;
    source.WriteBuffer(donnees.constData(), donnees.size());

    TMemoryStream tout;
    EXPECT_EQ(tout.CopyFrom(source, 0), donnees.size());  // whole source from its start
    EXPECT_EQ(tout.Bytes(), donnees);

    source.SetPosition(10);
    TMemoryStream partie;
    EXPECT_EQ(partie.CopyFrom(source, 5), 5);
    EXPECT_EQ(partie.Bytes(), donnees.mid(10, 5));
    EXPECT_EQ(source.Position(), 15);

    source.SetPosition(donnees.size() - 3);
    EXPECT_THROW(partie.CopyFrom(source, 4), EReadError);

    TMemoryStream chargee;
    chargee.WriteBuffer("ancien contenu", 14);
    chargee.LoadFromStream(source);
    EXPECT_EQ(chargee.Bytes(), donnees);
    TMemoryStream sauvee;
    sauvee.WriteBuffer(">", 1);
    chargee.SaveToStream(sauvee);
    EXPECT_EQ(sauvee.Bytes(), '>' + donnees);
}

// The buffer keeps room beyond the content, holding bytes of an earlier,
// longer content: none of them may show through, whatever the next step.
TEST(MemoryStream, RoomBeyondTheContentNeverShows) {
    struct Cas {
        const char* nom;
        std::function<void(TMemoryStream&)> etapes;
        QByteArray contenu;
        qint64 position;
    };
    const QByteArray grand(100000, 'g');
    const std::vector<Cas> cas = {
        {"truncated then extended", [](TMemoryStream& m) { m.SetSize(2); m.SetSize(5); }, QByteArray("ab\0\0\0", 5), 2},
        {"truncated then written past its end",
         [](TMemoryStream& m) {
             m.SetSize(2);
             m.Seek(5, soBeginning);
             m.WriteBuffer("z", 1);
         },
         QByteArray("ab\0\0\0z", 6), 6},
        {"truncated then read",
         [](TMemoryStream& m) {
             m.SetSize(2);
             m.SetPosition(0);
             char tampon[8];
             EXPECT_EQ(m.Read(tampon, 8), 2);
         },
         "ab", 2},
        {"overwritten across its end",
         [](TMemoryStream& m) {
             m.SetPosition(6);
             m.WriteBuffer("XYZ", 3);
         },
         "abcdefXYZ", 9},
        {"emptied then written",
         [](TMemoryStream& m) {
             m.Clear();
             m.WriteBuffer("z", 1);
         },
         "z", 1},
        {"loaded from a shorter stream",
         [](TMemoryStream& m) {
             TMemoryStream source;
             source.WriteBuffer("xy", 2);
             m.LoadFromStream(source);
         },
         "xy", 2},
        {"grown far beyond its room", [&grand](TMemoryStream& m) { m.WriteBuffer(grand.constData(), grand.size()); },
         "abcdefgh" + grand, 8 + grand.size()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TMemoryStream m;
        m.WriteBuffer("abcdefgh", 8);
        c.etapes(m);
        EXPECT_EQ(m.Bytes(), c.contenu);
        EXPECT_EQ(m.Size(), c.contenu.size());
        EXPECT_EQ(m.Position(), c.position);
        EXPECT_GE(m.Capacity(), m.Size());
        m.SetPosition(0);
        EXPECT_EQ(Lire(m, m.Size() + 1), c.contenu);
    }
}

// Appends grow the room geometrically (appends stay linear) but never far
// beyond the content.
TEST(MemoryStream, RoomGrowsWithTheContent) {
    TMemoryStream m;
    QByteArray attendu;
    int croissances = 0;
    for (int i = 0; i < 5000; ++i) {
        const qint64 capacite = m.Capacity();
        const char octet = char(i * 31);
        m.WriteBuffer(&octet, 1);
        attendu += octet;
        if (m.Capacity() != capacite) ++croissances;
        ASSERT_GE(m.Capacity(), m.Size());
        ASSERT_LE(m.Capacity(), 2 * m.Size());
    }
    EXPECT_LT(croissances, 20);  // doubling: 13 growths
    EXPECT_EQ(m.Bytes(), attendu);
    EXPECT_EQ(QByteArray(static_cast<const char*>(m.Memory()), m.Size()), attendu);
}

// Readers decode a memory stream's bytes where they are; other streams
// answer null and are read through a copy.
TEST(MemoryStream, ReadsInPlace) {
    TMemoryStream m;
    m.WriteBuffer("abcdef", 6);
    m.SetPosition(1);
    const char* octets = m.LireEnPlace(3);
    ASSERT_NE(octets, nullptr);
    EXPECT_EQ(QByteArray(octets, 3), QByteArray("bcd"));
    EXPECT_EQ(m.Position(), 4);
    // More than is left, or a negative count: null, nothing moved.
    EXPECT_EQ(m.LireEnPlace(3), nullptr);
    EXPECT_EQ(m.LireEnPlace(-1), nullptr);
    EXPECT_EQ(m.Position(), 4);
    ASSERT_NE(m.LireEnPlace(2), nullptr);
    m.SetPosition(10);  // past the end
    EXPECT_EQ(m.LireEnPlace(0), nullptr);
    EXPECT_EQ(m.Position(), 10);
}

// Writers encode in place: the room for the next bytes, the position and the
// size moved past them, the room grown when needed; a gap left by a seek past
// the end gets zeros. Beyond the largest size: null, nothing changed. The
// inline part alone refuses where the room would grow or the gap fill.
TEST(MemoryStream, WritesInPlace) {
    TMemoryStream m;
    EXPECT_FALSE(m.EcrireDansLaPlace("z", 1));
    EXPECT_EQ(m.Size(), 0);
    std::memcpy(m.EcrireEnPlace(3), "abc", 3);
    m.SetPosition(m.Capacity());
    EXPECT_FALSE(m.EcrireDansLaPlace("z", 1));
    m.SetPosition(4);
    EXPECT_FALSE(m.EcrireDansLaPlace("z", 1));
    EXPECT_EQ(m.Size(), 3);
    EXPECT_EQ(m.Position(), 4);
    m.SetPosition(1);
    *m.EcrireEnPlace(1) = 'X';
    EXPECT_EQ(m.Bytes(), QByteArray("aXc"));
    EXPECT_EQ(m.Position(), 2);
    m.SetPosition(5);
    std::memcpy(m.EcrireEnPlace(2), "yz", 2);
    EXPECT_EQ(m.Bytes(), QByteArray("aXc\0\0yz", 7));
    QByteArray attendu = m.Bytes();
    for (int i = 0; i < 3000; ++i) {
        char* place = m.EcrireEnPlace(3);
        ASSERT_NE(place, nullptr);
        std::memcpy(place, "123", 3);
        attendu += "123";
    }
    EXPECT_EQ(m.Bytes(), attendu);
    EXPECT_EQ(m.Position(), attendu.size());
    m.SetPosition(std::numeric_limits<qint32>::max());
    EXPECT_EQ(m.EcrireEnPlace(1), nullptr);
    EXPECT_EQ(m.Size(), attendu.size());
    EXPECT_EQ(m.Position(), std::numeric_limits<qint32>::max());
}

// The inline transfers move the position alone; the size, the content and
// every other operation follow it.
TEST(MemoryStream, InlineTransfersAndTheOtherOperationsAgree) {
    TMemoryStream m;
    char octet = 0;
    EXPECT_FALSE(m.LireDansLaPlace(&octet, 1));
    m.WriteBuffer("abcdefgh", 8);
    m.SetSize(4);  // room left beyond the content
    m.SetPosition(2);
    ASSERT_TRUE(m.EcrireDansLaPlace("XYZ", 3));  // past the end of the content
    EXPECT_EQ(m.Size(), 5);
    EXPECT_EQ(m.Position(), 5);
    EXPECT_EQ(m.Bytes(), QByteArray("abXYZ"));
    EXPECT_FALSE(m.LireDansLaPlace(&octet, 1));
    EXPECT_EQ(m.Read(&octet, 1), 0);
    EXPECT_EQ(m.Seek(-2, soEnd), 3);
    ASSERT_TRUE(m.LireDansLaPlace(&octet, 1));
    EXPECT_EQ(octet, 'Y');
    EXPECT_EQ(m.Position(), 4);
    ASSERT_TRUE(m.EcrireDansLaPlace("W", 1));  // within the content
    EXPECT_EQ(m.Size(), 5);
    TMemoryStream copie;
    m.SaveToStream(copie);
    EXPECT_EQ(copie.Bytes(), QByteArray("abXYW"));
    m.SetSize(4);
    EXPECT_EQ(m.Position(), 4);
    EXPECT_EQ(m.Bytes(), QByteArray("abXY"));
    m.SetPosition(6);  // past the end: nothing inline either way
    EXPECT_FALSE(m.EcrireDansLaPlace("q", 1));
    EXPECT_FALSE(m.LireDansLaPlace(&octet, 1));
    EXPECT_EQ(m.Size(), 4);
    EXPECT_EQ(m.Position(), 6);
    m.WriteBuffer("q", 1);
    EXPECT_EQ(m.Bytes(), QByteArray("abXY\0\0q", 7));
    copie.LoadFromStream(m);
    copie.SetPosition(3);
    ASSERT_TRUE(copie.EcrireDansLaPlace("r", 1));
    EXPECT_EQ(copie.Bytes(), QByteArray("abXr\0\0q", 7));
    copie.Clear();
    EXPECT_FALSE(copie.EcrireDansLaPlace("r", 1));
    EXPECT_EQ(copie.Size(), 0);
    EXPECT_EQ(copie.Position(), 0);
}

class FileStream : public ::testing::Test {
protected:
    QString Chemin(const QString& nom) const { return FDossier.filePath(nom); }
    QTemporaryDir FDossier;
};

TEST_F(FileStream, RoundTripThroughAFile) {
    const QString chemin = Chemin(QStringLiteral("données.bin"));
    {
        TFileStream f(chemin, fmCreate | fmShareDenyWrite);
        f.WriteBuffer("bonjour", 7);
        EXPECT_EQ(f.Size(), 7);
        EXPECT_EQ(f.FileName(), chemin);
    }
    {
        TFileStream f(chemin, fmOpenReadWrite);  // opening keeps the content
        EXPECT_EQ(f.Size(), 7);
        f.Seek(2, soEnd);
        f.WriteBuffer("!", 1);  // past the end: the gap reads as zeros
        f.SetPosition(0);
        EXPECT_EQ(Lire(f, 20), QByteArray("bonjour\0\0!", 10));
        f.SetSize(3);
        EXPECT_EQ(f.Position(), 3);
        EXPECT_THROW(f.Seek(-4, soCurrent), EStreamError);
    }
    {
        TFileStream f(chemin, fmOpenWrite);
        f.WriteBuffer("B", 1);
    }
    {
        TFileStream f(chemin, fmOpenRead | fmShareDenyNone);
        EXPECT_EQ(f.LireEnPlace(1), nullptr);  // a file keeps no bytes in memory
        EXPECT_EQ(Lire(f, 20), QByteArray("Bon"));
        TMemoryStream m;
        m.CopyFrom(f, 0);
        EXPECT_EQ(m.Bytes(), QByteArray("Bon"));
    }
    {
        TFileStream f(chemin, fmCreate);  // creating truncates
        EXPECT_EQ(f.Size(), 0);
    }
}

TEST_F(FileStream, ReadOnlyStreamRefusesWrites) {
    const QString chemin = Chemin(QStringLiteral("lecture.bin"));
    TFileStream(chemin, fmCreate).WriteBuffer("abc", 3);

    TFileStream f(chemin, fmOpenRead);
    EXPECT_EQ(f.Write("x", 1), 0);
    EXPECT_THROW(f.WriteBuffer("x", 1), EWriteError);
    EXPECT_THROW(f.SetSize(0), EStreamError);
    EXPECT_EQ(Lire(f, 3), QByteArray("abc"));

    // A file without write permission cannot be opened for writing (unless
    // the tests run with the rights to ignore permissions).
    QFile::setPermissions(chemin, QFile::ReadOwner);
    QFile essai(chemin);
    if (!essai.open(QIODevice::ReadWrite)) {
        EXPECT_THROW(TFileStream(chemin, fmOpenWrite), EFOpenError);
        TFileStream lecture(chemin, fmOpenRead);
        EXPECT_EQ(lecture.Size(), 3);
    }
}

TEST_F(FileStream, OpenAndCreateFailuresNameThePath) {
    const QString absent = Chemin(QStringLiteral("absent/fichier.bin"));
    try {
        TFileStream f(absent, fmCreate);
        FAIL() << "EFCreateError attendue";
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Impossible de créer le fichier \"") + absent + QStringLiteral("\". ")))
            << e.Message().toStdString();
        EXPECT_GT(e.Message().size(), QStringLiteral("Impossible de créer le fichier \"\". ").size() + absent.size());
    }
    for (quint16 mode : {fmOpenRead, fmOpenWrite, fmOpenReadWrite}) {
        try {
            TFileStream f(absent, mode);
            FAIL() << "EFOpenError attendue";
        } catch (const EFOpenError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Impossible d'ouvrir le fichier \"") + absent + QStringLiteral("\". ")))
                << e.Message().toStdString();
        }
    }
    // No file was made by the failed attempts.
    EXPECT_FALSE(QFile::exists(Chemin(QStringLiteral("absent"))));

    const QString existant = Chemin(QStringLiteral("existant.bin"));
    TFileStream(existant, fmCreate).WriteBuffer("a", 1);
    EXPECT_THROW(TFileStream(existant, 0x0003), EFOpenError);  // no such access mode
}
}  // namespace
