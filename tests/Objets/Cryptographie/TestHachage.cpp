/*
 * Tests of MD5 hashing over text, buffers and streams. They check that all three agree on known
 * vectors, that text is hashed as UTF-8, and that a stream is hashed from its start with its
 * position restored afterwards. Two error paths are checked as well: a digest of an unexpected
 * size, and a cryptographic provider that cannot be loaded.
 */
#include "Objets/Cryptographie/Hachage.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Flux.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

QString Hexa(const TypeEmpreinteMD5& e) { return EmpreinteEnHexa(e); }

TEST(Hachage, MD5OfTheReferenceVectors) {
    const struct {
        const char* Texte;
        const char* Empreinte;
    } cas[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Texte);
        const QByteArray octets(c.Texte);
        const QString attendu = QString::fromLatin1(c.Empreinte);
        // These texts are ASCII, so their UTF-8 bytes are the same as the Latin-1 bytes hashed
        // below.
        EXPECT_EQ(Hexa(MD5Texte(QString::fromLatin1(c.Texte))), attendu);
        EXPECT_EQ(Hexa(MD5Tampon(octets.constData(), octets.size())), attendu);
        TMemoryStream flux;
        flux.WriteBuffer(octets.constData(), octets.size());
        EXPECT_EQ(Hexa(MD5Flux(flux)), attendu);
    }
}

TEST(Hachage, TextIsHashedAsUtf8) {
    EXPECT_EQ(Hexa(MD5Texte(QStringLiteral("é"))), QStringLiteral("66DDCD97CFDEABB2F6FB8A999B4BC76F"));
}

TEST(Hachage, StreamsAreHashedWholeAndKeepTheirPosition) {
    // 3 × 16384 + 123 = 49275 bytes of varying content.
    QByteArray octets(3 * 16384 + 123, Qt::Uninitialized);
    for (qsizetype i = 0; i < octets.size(); ++i) octets[i] = char(i * 7 + i / 251);
    const TypeEmpreinteMD5 attendu = MD5Tampon(octets.constData(), octets.size());

    TMemoryStream memoire;
    memoire.WriteBuffer(octets.constData(), octets.size());
    // Position 100 is mid-stream. The digest must still cover the whole stream, and the position
    // must come back to 100.
    memoire.SetPosition(100);
    EXPECT_TRUE(EmpreintesEgales(MD5Flux(memoire), attendu));
    EXPECT_EQ(memoire.Position(), 100);

    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    TFileStream fichier(dossier.filePath(QStringLiteral("donnees.bin")), fmCreate);
    fichier.WriteBuffer(octets.constData(), octets.size());
    // The same check on a file stream, positioned at byte 5000.
    fichier.SetPosition(5000);
    EXPECT_TRUE(EmpreintesEgales(MD5Flux(fichier), attendu));
    EXPECT_EQ(fichier.Position(), 5000);
    EXPECT_FALSE(EmpreintesEgales(MD5Texte(QString()), attendu));
}

TEST(Hachage, DigestOfAnUnexpectedSizeRaises) {
    try {
        // An MD5 digest is 16 bytes, so asking for 20 raises.
        CalculerHachageTexte(TAlgorithmeHachage::MD5, QStringLiteral("abc"), 20);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("La valeur de hachage n'a pas la taille attendue"));
    }
}

TEST(Hachage, MissingProviderStopsTheStartWithItsName) {
    try {
        // A provider that cannot be loaded raises with its name quoted. Afterwards the process
        // context must still give 16-byte MD5 digests.
        TSingletonCryptographieMS::EssayerFournisseur("inexistant");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Le fournisseur cryptographique \"inexistant\" n'a pas pu être chargé."));
    }
    // The context of the process is untouched.
    EXPECT_EQ(TSingletonCryptographieMS::GetContexte().TailleEmpreinte(TAlgorithmeHachage::MD5), 16);
}

}  // namespace
