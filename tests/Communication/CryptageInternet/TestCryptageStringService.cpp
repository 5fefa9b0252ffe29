#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Communication/CryptageInternet/CryptageInternet.h"

#include "TextesEssai.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(CryptageStringService, RoundTrip) {
    const QString textes[] = {QString(), QStringLiteral("é"), TexteEssai(60), TexteEssai(500)};
    const QRegularExpression hexadecimal(QStringLiteral("^([0-9A-F]{32})+$"));
    for (const QString& texte : textes) {
        SCOPED_TRACE(texte.size());
        const QString chiffre = TCryptageInternet::CryptageStringService(texte, true);
        EXPECT_TRUE(hexadecimal.match(chiffre).hasMatch()) << chiffre.toStdString();
        EXPECT_EQ(TCryptageInternet::CryptageStringService(chiffre, false), texte);
        EXPECT_EQ(TCryptageInternet::CryptageStringService(chiffre.toLower(), false), texte);
    }
}

// Another digit anywhere is refused, even in a block that carries no
// character of the text.
TEST(CryptageStringService, AlteredCipherRefused) {
    const QString chiffre = TCryptageInternet::CryptageStringService(QStringLiteral("é"), true);
    for (qsizetype i = 0; i < chiffre.size(); ++i) {
        QString altere = chiffre;
        altere[i] = AutreChiffreHexa(chiffre[i]);
        EXPECT_THROW(TCryptageInternet::CryptageStringService(altere, false), EExceptionChiffrement) << i;
    }
}

// The enciphering side of "secret" with its inner digest in lower case,
// made apart from this code: the digest alone would accept it.
TEST(CryptageStringService, OnlyWhatTheEncryptionDoes) {
    const QString autre = QStringLiteral(
        "635A8965908A441D38CDF6170137BEB0DE7CBCFFC809C2F18050C10ACD28F752"
        "CC23E28A786D5AB8CE8D8A3D51D9AFA4EED133642E5136784FABD80CADF5D553"
        "9A2F7928746AC6B5ACC042CAB55490AA");
    EXPECT_THROW(TCryptageInternet::CryptageStringService(autre, false), EExceptionChiffrement);
}

}  // namespace
