/*
 * Checks the random-text generator and the GUID factory against a fixed random source, then checks
 * the host-name and service-name lookups against the system. SourceFixe installs bytes that the
 * tested calls read as their draws for as long as the returned guard lives. That is why each
 * deterministic case keeps the guard in a local for its scope.
 */
#include "Objets/Outils/Codage.h"
#include "Objets/Outils/FactoryGUID.h"
#include "Objets/Outils/RechercheReseau.h"
#include "Plateforme/Crypto/SourceAleatoire.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <unistd.h>

namespace {

TSourceAleatoireTemporaire SourceFixe(const char* hexa) {
    return TSourceAleatoireTemporaire(std::make_unique<TSourceAleatoireFixe>(QByteArray::fromHex(hexa)));
}

TEST(Codage, RandomStringsDrawFromTheirAlphabet) {
    const QString lettres = QStringLiteral("ABCDEFHJKMNPQRSTUVWXYZ");
    // The full alphabet is 22 capitals, 7 digits and 22 lower-case letters, 51 in all. Draws index
    // letters first, then digits, then lower case, as the "A9A9" and "AzAz" results show.
    const QString tout = lettres + QStringLiteral("2345789abcdefhjkmnpqrstuvwxyz");
    const QString texte = TCustomCodage::GetRandomString(60, false, true, true);
    ASSERT_EQ(texte.size(), 60);
    for (QChar c : texte) EXPECT_TRUE(tout.contains(c)) << int(c.unicode());
    EXPECT_EQ(tout.size(), 51);

    // The lowest and highest draws pick the first and last characters.
    const struct {
        bool Chiffres, Minuscules;
        const char* Attendu;
    } cas[] = {{false, false, "AZAZ"}, {true, false, "A9A9"}, {false, true, "AzAz"}, {true, true, "AzAz"}};
    for (const auto& c : cas) {
        // The eight bytes give one lowest and one highest draw, and the source starts over after
        // them, so four characters alternate.
        auto source = SourceFixe("00000000ffffffff");
        EXPECT_EQ(TCustomCodage::GetRandomString(4, false, c.Chiffres, c.Minuscules), QString::fromLatin1(c.Attendu));
    }
}

TEST(Codage, WithoutRepetitionOnlyWhenTheAlphabetIsLargeEnough) {
    {
        // A drawn character already present is drawn again: A, (A), Z, then index 11.
        auto source = SourceFixe("00000000 00000000 ffffffff 00000080");
        // Each four bytes are read little-endian, so "00000080" is 0x80000000, half the range.
        // That picks index 11 of the 22 capitals, which is P, after the repeated A was drawn
        // again.
        EXPECT_EQ(TCustomCodage::GetRandomString(3, true, false, false), QStringLiteral("AZP"));
    }
    const QString sansRepetition = TCustomCodage::GetRandomString(21, true, false, false);
    EXPECT_EQ(QSet<QChar>(sansRepetition.begin(), sansRepetition.end()).size(), 21);
    {
        // 30 characters from 22 letters cannot avoid repetitions.
        auto source = SourceFixe("00000000");
        // When more characters are asked for than the alphabet holds, the no-repetition rule is
        // not applied, so the repeating zero draw gives 30 A's.
        EXPECT_EQ(TCustomCodage::GetRandomString(30, true, false, false), QString(30, u'A'));
    }
    EXPECT_EQ(TCustomCodage::GetRandomString(0, true, true, true), QString());
    EXPECT_EQ(TCustomCodage::GetRandomString(-3, false, true, true), QString());
}

TEST(FactoryGUID, TextFormsOfAKnownDraw) {
    auto source = SourceFixe("000102030405060708090A0B0C0D0E0F");
    const TGUID guid = THvFactoryGUID::CreateTGUID();
    // The first three fields show their bytes reversed. Byte 7 gets version 4 in its high nibble
    // (07 becomes 47) and byte 8 gets the variant bits (08 becomes 88). The hexadecimal form shows
    // the same bytes in raw order.
    EXPECT_EQ(guid.ToString(), QStringLiteral("{03020100-0504-4706-8809-0A0B0C0D0E0F}"));  // version 4, RFC variant
    EXPECT_EQ(THvFactoryGUID::CreateGUID(), QStringLiteral("{03020100-0504-4706-8809-0A0B0C0D0E0F}"));
    EXPECT_EQ(THvFactoryGUID::CreateGUIDHexa(), QStringLiteral("000102030405064788090A0B0C0D0E0F"));
}

TEST(FactoryGUID, NewGuidsDiffer) {
    const QString a = THvFactoryGUID::CreateGUID(), b = THvFactoryGUID::CreateGUID();
    EXPECT_NE(a, b);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$")).match(a).hasMatch())
        << a.toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(THvFactoryGUID::CreateGUIDHexa()).hasMatch());
}

TEST(RechercheReseau, HostName) {
    char nom[256] = {};
    // The length passed is one byte short of the buffer, so the zero-filled array stays terminated
    // even when the name fills it.
    ASSERT_EQ(gethostname(nom, sizeof nom - 1), 0);
    EXPECT_EQ(NomMachineLocale(), QString::fromLocal8Bit(nom));
    EXPECT_FALSE(NomMachineLocale().isEmpty());
}

TEST(RechercheReseau, ServiceByName) {
    if (!QFile::exists(QStringLiteral("/etc/services"))) GTEST_SKIP() << "pas de base des services";
    const auto http = GetServiceParNom(QStringLiteral("http"), QStringLiteral("tcp"));
    ASSERT_TRUE(http.has_value());
    EXPECT_EQ(http->Port(), 80);
    // The entry keeps the port in network byte order, and Port() gives it in host order.
    EXPECT_EQ(http->PortOrdreReseau, qToBigEndian<quint16>(80));
    EXPECT_EQ(http->Protocole, QStringLiteral("tcp"));
    EXPECT_FALSE(GetServiceParNom(QStringLiteral("service-inexistant-orvo"), QStringLiteral("tcp")).has_value());
    EXPECT_FALSE(GetServiceParNom(QString(), QStringLiteral("tcp")).has_value());
    EXPECT_FALSE(GetServiceParNom(QStringLiteral("http"), QStringLiteral("inconnu")).has_value());
}

}  // namespace
