/*
 * Tests of record scrambling. CrypterChaine writes a 4-byte seed drawn from the random source at
 * the head of a fixed-size record, followed by the text's UTF-16LE code units, combined with a
 * keystream. DecrypterChaine reverses this up to the first nul or the record's capacity. A
 * TSourceAleatoireTemporaire replaces the random source while it lives, which is why the
 * fixed-seed tests hold it in an inner block. The tests pin outputs for known seeds and check
 * round trips, size rules, comparison of scrambled records by their texts, hexadecimal encoding,
 * and the comparers registered for each record type.
 */
#include "Objets/Cryptographie/Cryptage.h"
#include "Objets/Outils/Hexadecimal.h"
#include "Plateforme/Crypto/SourceAleatoire.h"
#include "Plateforme/Rtl/Chaines.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <vector>

namespace {

// Draws of GraineAleatoire give the 32-bit value `graine`.
TSourceAleatoireTemporaire GraineFixe(quint32 graine) {
    QByteArray octets(4, '\0');
    // The lowest byte goes first, so a draw reads the four bytes back as graine.
    for (int i = 0; i < 4; ++i) octets[i] = char(graine >> (8 * i));
    return TSourceAleatoireTemporaire(std::make_unique<TSourceAleatoireFixe>(octets));
}

QByteArray Octets(const void* p, qsizetype n) { return QByteArray(static_cast<const char*>(p), n); }

// A text of n code units mixing ASCII, Latin-1, the euro sign and a surrogate pair.
QString TexteDeLongueur(qsizetype n) {
    // The motif is 8 code units, the last two a surrogate pair, so left(n) can cut a pair in half.
    // The round trip still expects exactly texte.left(capacity).
    const QString motif = QStringLiteral("Aé€ßz9") + QString::fromUtf16(u"\U0001D11E");
    QString t;
    while (t.size() < n) t += motif;
    return t.left(n);
}

TEST(Cryptage, RecordOfAKnownSeedIsPinned) {
    // Worked out by hand from the keystream's definition: seed 0x12345678
    // stored little-endian, then "DUPONT" in UTF-16LE and zeros, scrambled.
    const QByteArray attendu = QByteArray::fromHex(
        "785634126FDCC596CD9A5DCABD80EDCE04ACFEB9CA88FFA0F98AFEBBD47761192DD5CEDB772FA1CAFCA036C9"
        "0823D9F8F4EE4067362FADCE7301B6767311BBC376319642");
    TypeLoginCrypte login;
    {
        auto graine = GraineFixe(0x12345678);
        // sizeof gives the login record's 68 bytes.
        CrypterChaine(QStringLiteral("DUPONT"), login.FValeurCryptee, sizeof login.FValeurCryptee);
    }
    EXPECT_EQ(Octets(login.FValeurCryptee, 68).toHex().toUpper(), attendu.toHex().toUpper());
    EXPECT_EQ(DecrypterChaine(login.FValeurCryptee, 68), QStringLiteral("DUPONT"));
}

TEST(Cryptage, EmptyTextRecordHoldsTheKeystreamItself) {
    TypeMotDePasseCrypte vide;
    {
        auto graine = GraineFixe(0x89ABCDEF);
        CrypterChaine(QString(), vide.FValeurCryptee, sizeof vide.FValeurCryptee);
    }
    // 28 is the size of the password record.
    EXPECT_EQ(Octets(vide.FValeurCryptee, 28),
              QByteArray::fromHex("EFCDAB894F2EC29B402CB4BD01509C92C7CB6EDBA8C14C40100C54C0"));
    // The same seed over zeros gives the same bytes: they are the keystream.
    QByteArray zeros = QByteArray::fromHex("EFCDAB89") + QByteArray(24, '\0');
    // Bytes from offset 4 on are combined with the keystream built from the seed in the first four
    // bytes. The fourth argument is that offset.
    CrypterTampon(zeros.data(), zeros.size(), 4, false);
    EXPECT_EQ(zeros, Octets(vide.FValeurCryptee, 28));
    EXPECT_EQ(DecrypterChaine(vide.FValeurCryptee, 28), QString());
}

TEST(Cryptage, ScrambleThenUnscrambleGivesTheTextBackCutToCapacity) {
    const struct {
        qsizetype Taille, Capacite;
    } enregistrements[] = {{kTailleLoginCrypte, 32}, {kTailleMotDePasseCrypte, 12}};
    for (const auto& e : enregistrements) {
        // Lengths run 8 past capacity, so longer texts are checked to be cut.
        for (qsizetype n = 0; n <= e.Capacite + 8; ++n) {
            const QString texte = TexteDeLongueur(n);
            std::vector<quint8> enregistrement(e.Taille);
            CrypterChaine(texte, enregistrement.data(), e.Taille);
            EXPECT_EQ(DecrypterChaine(enregistrement.data(), e.Taille), texte.left(e.Capacite))
                << "taille " << e.Taille << ", longueur " << n;
        }
    }
}

TEST(Cryptage, ScramblingTwiceWithTheSameSeedGivesTheRecordBack) {
    TypeLoginCrypte login;
    // No fixed seed here, so the seed comes from the random source in use.
    CrypterChaine(QStringLiteral("MARTIN"), login.FValeurCryptee, 68);
    const TypeLoginCrypte original = login;
    CrypterTampon(login.FValeurCryptee, 68, 4, false);
    // One more pass leaves the plain text: six UTF-16LE code units, then a nul unit.
    EXPECT_EQ(Octets(login.FValeurCryptee + 4, 14), QByteArray("M\0A\0R\0T\0I\0N\0\0\0", 14));
    CrypterTampon(login.FValeurCryptee, 68, 4, false);
    // A second pass restores the scrambled record, so a pass is its own inverse.
    EXPECT_EQ(login, original);
}

TEST(Cryptage, TwoScramblesOfOneTextDifferButCompareEqual) {
    TypeLoginCrypte a, b;
    CrypterChaine(QStringLiteral("DURAND"), a.FValeurCryptee, 68);
    CrypterChaine(QStringLiteral("DURAND"), b.FValeurCryptee, 68);
    // Two draws give different seeds and therefore different bytes.
    EXPECT_NE(a, b);
    // ComparerChainesCryptees compares the unscrambled texts, not the bytes.
    EXPECT_EQ(ComparerChainesCryptees(a.FValeurCryptee, b.FValeurCryptee, 68), 0);
    EXPECT_EQ(ComparerChainesCryptees(a.FValeurCryptee, a.FValeurCryptee, 68), 0);

    const struct {
        const char16_t *A, *B;
        int Attendu;
    } cas[] = {
        {u"durand", u"DURAND", 0},
        {u"ALBERT", u"BERNARD", -1},
        {u"ZOE", u"ÉMILE", 1},
        {u"", u"A", -1},
    };
    for (const auto& c : cas) {
        CrypterChaine(QString::fromUtf16(c.A), a.FValeurCryptee, 68);
        CrypterChaine(QString::fromUtf16(c.B), b.FValeurCryptee, 68);
        // Case is ignored, so "durand" equals "DURAND". ZOE sorts after ÉMILE, and the empty text
        // sorts before A.
        EXPECT_EQ(ComparerChainesCryptees(a.FValeurCryptee, b.FValeurCryptee, 68), c.Attendu)
            << QString::fromUtf16(c.A).toStdString() << " / " << QString::fromUtf16(c.B).toStdString();
    }
}

TEST(Cryptage, UnscramblingStopsAtTheFirstNul) {
    TypeMotDePasseCrypte mdp;
    // The nul code unit ends the text when it is unscrambled.
    CrypterChaine(QStringLiteral("AB") + QChar(0) + QStringLiteral("CD"), mdp.FValeurCryptee, 28);
    EXPECT_EQ(DecrypterChaine(mdp.FValeurCryptee, 28), QStringLiteral("AB"));
}

TEST(Cryptage, OddSizesAreRefusedUnlessAllowed) {
    quint8 impair[17] = {};
    try {
        CrypterTampon(impair, sizeof impair, 4, false);
        FAIL() << "no exception";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("La mémoire tampon de cryptage doit être de taille paire"));
    }
    // CrypterChaine and DecrypterChaine apply the same even-size rule.
    EXPECT_THROW(CrypterChaine(QStringLiteral("X"), impair, sizeof impair), ERangeError);
    EXPECT_THROW(DecrypterChaine(impair, sizeof impair), ERangeError);
    // A record too short for its seed.
    EXPECT_THROW(CrypterChaine(QString(), impair, 3), ERangeError);

    // Allowed: every whole word is scrambled, the odd last byte is left as it is.
    const QByteArray clair("HELLO WORLD!!");  // 13 bytes
    // The 4-byte seed plus 13 bytes fill the 17 bytes. Bytes 4 to 15 are scrambled, and byte 16
    // keeps clair[12], the last '!'.
    CrypterEnregistrement(clair.constData(), clair.size(), impair, true, sizeof impair);
    EXPECT_EQ(impair[16], quint8('!'));
    EXPECT_NE(Octets(impair + 4, 12), clair.left(12));
    // DecrypterChaineAnsi returns the bytes as they were stored.
    EXPECT_EQ(DecrypterChaineAnsi(impair, sizeof impair), clair);
}

TEST(Cryptage, AnsiUnscramblingCutsAtTheFirstNulByte) {
    quint8 ancien[36];
    const QByteArray clair("ABC\0DEF", 7);
    CrypterEnregistrement(clair.constData(), clair.size(), ancien, true, sizeof ancien);
    EXPECT_EQ(DecrypterChaineAnsi(ancien, sizeof ancien), QByteArray("ABC"));
}

TEST(Cryptage, DataLongerOrShorterThanTheRecord) {
    const QByteArray longues(40, 'x');
    quint8 enregistrement[12];
    // After the 4-byte seed, only 8 of the 40 bytes fit in the 12-byte record.
    CrypterEnregistrement(longues.constData(), longues.size(), enregistrement, false, sizeof enregistrement);
    char donnees[10];
    DecrypterEnregistrement(enregistrement, sizeof enregistrement, donnees, false, sizeof donnees);
    // The 10-byte buffer gets the 8 stored bytes, followed by 2 zero bytes.
    EXPECT_EQ(QByteArray(donnees, 10), QByteArray(8, 'x') + QByteArray(2, '\0'));
    char court[3];
    DecrypterEnregistrement(enregistrement, sizeof enregistrement, court, false, sizeof court);
    // A 3-byte buffer takes only the first 3 stored bytes.
    EXPECT_EQ(QByteArray(court, 3), QByteArray("xxx"));
}

TEST(Hexadecimal, EncodeAndDecode) {
    EXPECT_EQ(EncoderHexa(QByteArray::fromHex("0AFF")), QStringLiteral("0AFF"));
    EXPECT_EQ(EncoderHexa(QByteArray()), QString());

    const struct {
        const char* Texte;
        qsizetype Nombre;
        bool Valide;
        const char* Octets;  // hexadecimal, when valid
    } cas[] = {
        {"0AFF", 2, true, "0aff"},  {"0123456789ABCDEF", 8, true, "0123456789abcdef"},
        {"", 0, true, ""},          {"0aff", 2, false, nullptr},  // lower case refused
        {"0AF", 2, false, nullptr}, {"0AFF00", 2, false, nullptr},
        {"0G", 1, false, nullptr},  {" 0", 1, false, nullptr},
        {"0\xC1", 1, false, nullptr},  // beyond ASCII
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Texte);
        // At least one byte so the buffer has storage even for a count of 0. The 0x55 fill makes
        // any byte left unwritten visible.
        QByteArray octets(qMax<qsizetype>(c.Nombre, 1), '\x55');
        // The third argument is the byte count, so valid text is exactly twice that many
        // upper-case hex digits. "0AF" is too short and "0AFF00" too long for 2 bytes.
        EXPECT_EQ(TryDecoderHexa(QString::fromLatin1(c.Texte), octets.data(), c.Nombre), c.Valide);
        if (c.Valide) {
            EXPECT_EQ(octets.left(c.Nombre), QByteArray::fromHex(c.Octets));
            EXPECT_NO_THROW(DecoderHexa(QString::fromLatin1(c.Texte), octets.data(), c.Nombre));
        } else {
            try {
                DecoderHexa(QString::fromLatin1(c.Texte), octets.data(), c.Nombre);
                ADD_FAILURE() << "no exception";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Valeur héxadécimale incorrecte"));
            }
        }
    }
}

TEST(Hexadecimal, ScrambledRecordsGoThroughHexadecimalText) {
    TypeLoginCrypte login, relu;
    CrypterChaine(QStringLiteral("DUPONT"), login.FValeurCryptee, 68);
    const QString texte = EncoderHexa(login.FValeurCryptee, 68);
    // 68 bytes give 2 × 68 = 136 hex digits.
    EXPECT_EQ(texte.size(), 136);
    DecoderHexa(texte, relu.FValeurCryptee, 68);
    EXPECT_EQ(relu, login);
}

}  // namespace

namespace {

TEST(Cryptage, RecordTypesDeclareTheirComparers) {
    // Looks up the comparer registered for the record type and size.
    const TComparateur_ login = TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeLoginCrypte>(), 68);
    const TComparateur_ mdp = TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeMotDePasseCrypte>(), 28);
    ASSERT_EQ(login, &TComparerLoginCrypte::ComparerLoginsCryptes);
    ASSERT_EQ(mdp, &TComparerMotDePasseCrypte::ComparerMotDePasseCryptes);
    EXPECT_EQ(TypeInfo<TypeLoginCrypte>()->Taille, 68);

    TypeLoginCrypte a, b;
    CrypterChaine(QStringLiteral("dupont"), a.FValeurCryptee, 68);
    CrypterChaine(QStringLiteral("DUPONT"), b.FValeurCryptee, 68);
    // Case is ignored, so "dupont" equals "DUPONT".
    EXPECT_EQ(login(&a, &b), 0);
    CrypterChaine(QStringLiteral("MARTIN"), b.FValeurCryptee, 68);
    // "dupont" sorts before "MARTIN".
    EXPECT_EQ(login(&a, &b), -1);
    TypeMotDePasseCrypte c, d;
    CrypterChaine(QStringLiteral("Z"), c.FValeurCryptee, 28);
    CrypterChaine(QStringLiteral("a"), d.FValeurCryptee, 28);
    // "Z" against "a" gives 1 because case is ignored and z comes after a.
    EXPECT_EQ(mdp(&c, &d), 1);
}

// The login comparer keeps the collation keys of recent logins: a record
// rewritten in place, and more logins than it keeps, still compare by text.
TEST(Cryptage, LoginComparerAnswersFromTheRecordsContents) {
    const TComparateur_ login = &TComparerLoginCrypte::ComparerLoginsCryptes;
    TypeLoginCrypte cle, article;
    CrypterChaine(QStringLiteral("L050000"), cle.FValeurCryptee, 68);
    // kLoginsGardes + 100 distinct logins pass through a single rewritten record, more than the
    // comparer keeps. A key cached for the record's old contents would give a wrong answer.
    for (int i = 0; i < TComparerLoginCrypte::kLoginsGardes + 100; ++i) {
        CrypterChaine(QStringLiteral("L%1").arg(i, 6, 10, QLatin1Char('0')), article.FValeurCryptee, 68);
        // The numbers are zero-padded to six digits, so the text order matches the numeric order:
        // "L049999" comes before "L050000".
        const int attendu = i < 50000 ? -1 : i > 50000 ? 1 : 0;
        ASSERT_EQ(login(&article, &cle), attendu) << i;
        // Swapping the arguments must negate the result.
        ASSERT_EQ(login(&cle, &article), -attendu) << i;
    }
}

// Logins compare as the French collator ignoring case compares their texts,
// the empty text first.
TEST(Cryptage, LoginsCompareAsTheirTextsDo) {
    const TComparateur_ login = &TComparerLoginCrypte::ComparerLoginsCryptes;
    // The texts cover case, accents, a soft hyphen (U+00AD) and digits compared as text, such as
    // "10" against "9".
    const QString textes[] = {QString(),
                              QStringLiteral("A"),
                              QStringLiteral("a"),
                              QStringLiteral("ÉLÈVE"),
                              QStringLiteral("ELEVE"),
                              QStringLiteral("élève"),
                              QStringLiteral("ZOÉ"),
                              QStringLiteral("ZOE"),
                              QStringLiteral("Z"),
                              QStringLiteral("CÔTE"),
                              QStringLiteral("COTÉ"),
                              QStringLiteral("jean-marc"),
                              QStringLiteral("JEANMARC"),
                              QStringLiteral("x\u00ADy"),
                              QStringLiteral("\u00AD"),
                              QStringLiteral("10"),
                              QStringLiteral("9")};
    for (const QString& a : textes) {
        for (const QString& b : textes) {
            SCOPED_TRACE((a + QStringLiteral(" / ") + b).toStdString());
            TypeLoginCrypte x, y;
            CrypterChaine(a, x.FValeurCryptee, 68);
            CrypterChaine(b, y.FValeurCryptee, 68);
            // Every ordered pair is checked, so antisymmetry and equal pairs are covered too.
            EXPECT_EQ(login(&x, &y), ComparerTextesFrancais(a, b, false));
        }
    }
}

}  // namespace
