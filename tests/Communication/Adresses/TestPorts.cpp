/*
 * Checks that a port text is taken as a number when it is one and is otherwise looked up as a
 * service name for the protocol. Also checks that the raising variant names the text.
 */
#include "Communication/Adresses/ExceptionsReseau.h"
#include "Communication/Adresses/Ports.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(Ports, NumbersAreTheirPortAndNamesAreLookedUpForTheirProtocol) {
    EXPECT_EQ(ConvertirPort(QStringLiteral("49600"), QStringLiteral("tcp")), quint16(49600));
    EXPECT_EQ(ConvertirPort(QStringLiteral("0"), QStringLiteral("udp")), quint16(0));
    EXPECT_FALSE(ConvertirPort(QStringLiteral("65536"), QStringLiteral("tcp")).has_value());
    EXPECT_FALSE(ConvertirPort(QString(), QStringLiteral("tcp")).has_value());
    EXPECT_FALSE(ConvertirPort(QStringLiteral("service-inexistant-orvo"), QStringLiteral("tcp")).has_value());
    // The name lookup relies on the system's services file, so the http case runs only where that
    // file exists.
    if (QFile::exists(QStringLiteral("/etc/services"))) {
        EXPECT_EQ(ConvertirPort(QStringLiteral("http"), QStringLiteral("tcp")), quint16(80));
    }
}

TEST(Ports, AnUnknownNameRaisesTheConversionErrorNamingTheText) {
    try {
        ConvertirPortOuLever(QStringLiteral("inconnu-orvo"), QStringLiteral("tcp"));
        // Reached only if no exception was raised.
        FAIL();
    } catch (const EConversionPortImpossible& e) {
        EXPECT_EQ(e.Port(), QStringLiteral("inconnu-orvo"));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'inconnu-orvo'")));
    }
}

}  // namespace
