/*
 * Checks the size-prefixed binary formatter on its in-memory stream. Each value is written as a
 * four-byte little-endian size followed by its bytes, and each block wraps its content behind a
 * four-byte size of its own. Each test writes with a formatter built empty, then reads the bytes
 * back with one built over them, in raise or status error mode. Reads check the stored size
 * against the type's, and a block closed before its end skips what is left of it.
 */
#include "Objets/Serialisation/BinaryFormatterWithSize.h"

#include "Plateforme/Rtl/Flux.h"
#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

namespace {

Possede<TBinaryFormatterWithSize> Ecrivain() { return NouveauFormatter<TBinaryFormatterWithSize>(); }

Possede<TBinaryFormatterWithSize> Lecteur(const QByteArray& octets, TModeErreur mode = TModeErreur::Exception) {
    return NouveauFormatter<TBinaryFormatterWithSize>(octets, mode);
}

TEST(BinaryFormatterWithSize, ValueOfAnotherSizeRaisesOrIsSkipped) {
    auto ecrivain = Ecrivain();
    // 8 is the four-byte size header plus the four bytes of the integer; the header width is what
    // GetTailleEnteteValeur reports.
    EXPECT_EQ(ecrivain->WriteInteger(5), 8);
    EXPECT_EQ(ecrivain->GetTailleEnteteValeur(), 4);
    // A second value is appended by hand, a stored size of 2 and then the word 9, so the first
    // value, sized 4, mismatches a word read while the second fits.
    const QByteArray octets = Contenu(*ecrivain) + Hexa("02000000 0900");
    EXPECT_EQ(octets, Hexa("04000000 05000000 02000000 0900"));

    quint16 mot = 77;
    EXPECT_THROW(Lecteur(octets)->ReadWord(mot), EReadError);
    // Without raise mode: -1, the four stored bytes skipped, the value untouched.
    auto lecteur = Lecteur(octets, TModeErreur::Statut);
    EXPECT_EQ(lecteur->ReadWord(mot), -1);
    EXPECT_EQ(mot, 77);
    EXPECT_EQ(lecteur->GetStream()->Position(), 8);
    // 6 counts the header plus the two bytes of the word.
    EXPECT_EQ(lecteur->ReadWord(mot), 6);
    EXPECT_EQ(mot, 9);
}

TEST(BinaryFormatterWithSize, BlocksAreSizedAndCanBeSkipped) {
    auto ecrivain = Ecrivain();
    // Opening a block writes nothing yet and returns 0; the close returns 12, the block's
    // four-byte size of 8 plus its 8 bytes of content.
    EXPECT_EQ(ecrivain->DebutEcritureBloc(QStringLiteral("Classe")), 0);
    EXPECT_EQ(ecrivain->WriteInteger(7), 8);
    EXPECT_EQ(ecrivain->FinEcritureBloc(), 12);
    const QByteArray bloc = Hexa("08000000 04000000 07000000");
    EXPECT_EQ(Contenu(*ecrivain), bloc);

    const QByteArray octets = bloc + Hexa("01000000 01");
    auto lecteur = Lecteur(octets);
    qint32 valeur = 0;
    // The open returns the whole block's length, size header included; the close then returns 0
    // because nothing was left to skip.
    EXPECT_EQ(lecteur->DebutLectureBloc(), 12);
    EXPECT_EQ(lecteur->ReadInteger(valeur), 8);
    EXPECT_EQ(valeur, 7);
    EXPECT_EQ(lecteur->FinLectureBloc(), 0);
    bool booleen = false;
    // 5 is the header of the appended value plus its single byte.
    EXPECT_EQ(lecteur->ReadBoolean(booleen), 5);
    EXPECT_TRUE(booleen);

    // Opened and closed without reading: the whole block is skipped.
    lecteur = Lecteur(octets);
    EXPECT_EQ(lecteur->DebutLectureBloc(), 12);
    EXPECT_EQ(lecteur->FinLectureBloc(), 0);
    EXPECT_EQ(lecteur->ReadBoolean(booleen), 5);

    // Reading past the end of a block fails inside the block.
    lecteur = Lecteur(octets);
    lecteur->DebutLectureBloc();
    lecteur->ReadInteger(valeur);
    // The integer uses up the block's 8 bytes, so the boolean that follows in the stream cannot be
    // reached from inside the block.
    EXPECT_THROW(lecteur->ReadBoolean(booleen), EReadError);
}

TEST(BinaryFormatterWithSize, NestedBlocksReuseTheirStreams) {
    auto ecrivain = Ecrivain();
    for (int tour = 0; tour < 2; ++tour) {
        ecrivain->DebutEcritureBloc(QStringLiteral("A"));
        ecrivain->WriteByte(1);
        ecrivain->DebutEcritureBloc(QStringLiteral("B"));
        ecrivain->WriteString(QStringLiteral("é"));
        EXPECT_EQ(ecrivain->ProfondeurBloc(), 2);
        // The inner block is its header plus 6 bytes: the string's four-byte length 2 and the two
        // UTF-8 bytes of é. The outer block adds its own header to the byte value's 5 bytes and
        // the inner block's 10, which gives 19 and a stored size of 15.
        EXPECT_EQ(ecrivain->FinEcritureBloc(), 10);
        EXPECT_EQ(ecrivain->FinEcritureBloc(), 4 + 5 + 10);
    }
    const QByteArray un = Hexa("0F000000 01000000 01 06000000 02000000 C3A9");
    EXPECT_EQ(Contenu(*ecrivain), un + un);  // the second round starts from emptied streams
    // With no block open, the close returns -1.
    EXPECT_EQ(ecrivain->FinEcritureBloc(), -1);

    auto lecteur = Lecteur(un + un);
    for (int tour = 0; tour < 2; ++tour) {
        quint8 octet = 0;
        QString texte;
        lecteur->DebutLectureBloc();
        lecteur->ReadByte(octet);
        lecteur->DebutLectureBloc();
        lecteur->ReadString(texte);
        lecteur->FinLectureBloc();
        lecteur->FinLectureBloc();
        EXPECT_EQ(octet, 1);
        EXPECT_EQ(texte, QStringLiteral("é"));
    }
    EXPECT_EQ(lecteur->FinLectureBloc(), -1);
}

// Truncated and mutated blocks and sizes fail cleanly in both modes.
TEST(BinaryFormatterWithSize, DamagedBlocksFailCleanly) {
    const QByteArray bloc = Hexa("08000000 04000000 07000000");
    auto lireBloc = [](TBinaryFormatterWithSize& f) {
        qint32 valeur = 0;
        qint32 n = f.DebutLectureBloc();
        // Each step runs only while the count is non-negative, so a failed open returns its -1
        // untouched.
        if (n >= 0) TBinaryFormatter::CumulerTaille(n, f.ReadInteger(valeur));
        if (n >= 0) TBinaryFormatter::CumulerTaille(n, f.FinLectureBloc());
        return n;
    };
    for (qsizetype longueur = 0; longueur < bloc.size(); ++longueur) {
        SCOPED_TRACE(longueur);
        // Every proper prefix of the block raises in raise mode; in status mode the read returns
        // -1, or an error is still accepted.
        EXPECT_THROW(lireBloc(*Lecteur(bloc.left(longueur))), EReadError);
        try {
            EXPECT_EQ(lireBloc(*Lecteur(bloc.left(longueur), TModeErreur::Statut)), -1);
        } catch (const EReadError&) {
        }
    }
    // A block or value size mutated beyond what remains, or negative.
    for (const int position : {0, 4}) {
        // Position 0 mutates the block size and position 4 the value size. 09000000 asks for 9
        // bytes where only 8 follow the block header, or where only 4 follow the value header.
        for (const char* mute : {"FFFFFF7F", "FFFFFFFF", "00000080", "09000000"}) {
            SCOPED_TRACE(QStringLiteral("%1 en %2").arg(QLatin1StringView(mute)).arg(position).toStdString());
            QByteArray octets = bloc;
            octets.replace(position, 4, Hexa(mute));
            for (const TModeErreur mode : kModesErreur) {
                try {
                    // The read either returns -1, which is accepted only in status mode, or it
                    // raises.
                    EXPECT_EQ(lireBloc(*Lecteur(octets, mode)), -1);
                    // Only a block size of 0 or below reads as an empty block.
                    EXPECT_EQ(mode, TModeErreur::Statut);
                } catch (const EReadError&) {
                }
            }
        }
    }
}

}  // namespace
