/*
 * Checks that the three ways of reading a dotted IPv4 text agree on one table of cases: the Parse
 * that returns an optional, the Parse that fills four octets, and TryParse, which returns an error
 * and the rewritten text. Whitespace anywhere is dropped. Only four decimal parts of one to three
 * ASCII digits, each at most 255, are accepted. The other tests pin the byte order of the stored
 * value, the fixed addresses, loopback detection and Equal on optionals.
 */
#include "Communication/Adresses/AdresseIP.h"

#include <gtest/gtest.h>

namespace {

struct CasAnalyse {
    const char16_t* Texte;
    const char16_t* Attendu;  // nullptr: not an address
};

// Leading zeros count as decimal, so 001 is 1 and 010 is 10. A part with four digits, as in 0000
// or 1000, is refused even when its value would fit.
const CasAnalyse kCasAnalyse[] = {
    {u"192.168.1.10", u"192.168.1.10"},
    {u"  192 .168. 1.1 0 ", u"192.168.1.10"},
    {u"\t10.0.0.1\n", u"10.0.0.1"},
    {u"255.255.255.255", u"255.255.255.255"},
    {u"0.0.0.0", u"0.0.0.0"},
    {u"192.168.001.010", u"192.168.1.10"},  // decimal, never octal
    {u"256.1.1.1", nullptr},
    {u"1.1.1.256", nullptr},
    {u"1.1.1.1000", nullptr},
    {u"0000.1.1.1", nullptr},
    {u"adresse", nullptr},
    {u"", nullptr},
    {u"   ", nullptr},
    {u"10.1", nullptr},  // the short forms of the system's conversion
    {u"10", nullptr},
    {u"0x0A.0.0.1", nullptr},
    {u"1.2.3.4.5", nullptr},
    {u"1.2.3.", nullptr},
    {u".1.2.3", nullptr},
    {u"1..2.3", nullptr},
    {u"-1.2.3.4", nullptr},
    {u"+1.2.3.4", nullptr},
    {u"1.2.3.4:80", nullptr},
    {u"１.2.3.4", nullptr},  // a full-width digit
    {u"::ffff:1.2.3.4", nullptr},
};

TEST(AdresseIP, TextsParseBothWays) {
    for (const CasAnalyse& cas : kCasAnalyse) {
        const QString texte = QString::fromUtf16(cas.Texte);
        SCOPED_TRACE(texte.toStdString());
        const std::optional<TIPAddress> adresse = TIPAddress::Parse(texte);
        // These start at 9 and "avant" so that a refusal is seen to reset them to zeros and an
        // empty text.
        quint8 o1 = 9, o2 = 9, o3 = 9, o4 = 9;
        const bool valide = TIPAddress::Parse(texte, o1, o2, o3, o4);
        QString formattee = QStringLiteral("avant");
        const Ref<IErreur> erreur = TIPAddress::TryParse(texte, formattee);
        if (!cas.Attendu) {
            EXPECT_FALSE(adresse);
            EXPECT_FALSE(valide);
            EXPECT_EQ(QList<int>({o1, o2, o3, o4}), QList<int>({0, 0, 0, 0}));
            ASSERT_TRUE(erreur);
            EXPECT_EQ(erreur->GetMessage(), QStringLiteral("la chaîne %1 n'est pas une adresse valide").arg(texte));
            EXPECT_TRUE(formattee.isEmpty());
            continue;
        }
        const QString attendu = QString::fromUtf16(cas.Attendu);
        ASSERT_TRUE(adresse);
        EXPECT_EQ(adresse->ToString(), attendu);
        EXPECT_TRUE(valide);
        EXPECT_EQ(QStringLiteral("%1.%2.%3.%4").arg(o1).arg(o2).arg(o3).arg(o4), attendu);
        EXPECT_FALSE(erreur);
        EXPECT_EQ(formattee, attendu);
        // And back: the dotted text reads as the same address.
        EXPECT_EQ(TIPAddress::Parse(adresse->ToString()), adresse);
    }
}

TEST(AdresseIP, NetworkOrderKeepsTheFirstOctetLowest) {
    const TIPAddress adresse = *TIPAddress::Parse(QStringLiteral("10.20.30.40"));
    // The first octet sits in the lowest byte. 10, 20, 30 and 40 are 0x0A, 0x14, 0x1E and 0x28,
    // which read from the top as 0x281E140A. ValeurOrdonnee puts the first octet highest instead.
    EXPECT_EQ(adresse.GetAddressBytes(), 0x281E140A);
    EXPECT_EQ(adresse.ValeurOrdonnee(), 0x0A141E28u);
    EXPECT_EQ(TIPAddress::EnChaine(0x281E140A), QStringLiteral("10.20.30.40"));
    EXPECT_EQ(TIPAddress::Any().ToString(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(TIPAddress::Loopback().ToString(), QStringLiteral("127.0.0.1"));
    // Four octets of 255 set every bit, which the signed value shows as -1.
    EXPECT_EQ(TIPAddress::Broadcast().GetAddressBytes(), -1);
    // 49600 is 0xC1C0, and the expected value has its two bytes swapped.
    EXPECT_EQ(TIPAddress::HostToNetworkOrder(quint16(49600)), quint16(0xC0C1));
    EXPECT_EQ(TIPAddress::NetworkToHostOrder(TIPAddress::HostToNetworkOrder(quint64(0x0102030405060708))),
              quint64(0x0102030405060708));
}

TEST(AdresseIP, LoopbackAndEquality) {
    EXPECT_TRUE(TIPAddress::Parse(QStringLiteral("127.0.0.2"))->IsLoopback());
    EXPECT_FALSE(TIPAddress::Parse(QStringLiteral("128.0.0.1"))->IsLoopback());
    const auto a = TIPAddress::Parse(QStringLiteral("1.2.3.4"));
    EXPECT_TRUE(TIPAddress::Equal(a, TIPAddress::Parse(QStringLiteral(" 1.2.3.4"))));
    EXPECT_FALSE(TIPAddress::Equal(a, TIPAddress::Parse(QStringLiteral("1.2.3.5"))));
    EXPECT_FALSE(TIPAddress::Equal(a, std::nullopt));
    // Two absent addresses are not equal: Equal is false as soon as either side is empty.
    EXPECT_FALSE(TIPAddress::Equal(std::nullopt, std::nullopt));
}

}  // namespace
