/*
 * Tests conversion between Windows-1252 bytes and characters. The tests cover single mappings,
 * including the 0x80–0x9F block, a round trip of all 256 byte values, and '?' for whatever the
 * code page cannot hold. Undefined bytes such as 0x81 map to the control character with the same
 * number, which lets every byte survive a round trip.
 */
#include "Plateforme/Rtl/Ansi.h"

#include <gtest/gtest.h>

namespace {

TEST(Ansi, MapsWindows1252BothWays) {
    const struct {
        char16_t Caractere;
        quint8 Octet;
    } cas[] = {
        {u'A', 0x41},   {0x0000, 0x00}, {0x007F, 0x7F}, {u'€', 0x80}, {u'‚', 0x82}, {u'…', 0x85},
        {u'Œ', 0x8C},   {u'Ž', 0x8E},   {u'‘', 0x91},   {u'™', 0x99}, {u'œ', 0x9C}, {u'Ÿ', 0x9F},
        {0x00A0, 0xA0}, {u'é', 0xE9},   {u'ÿ', 0xFF},   {u'ß', 0xDF},
        // The undefined bytes keep their number.
        {0x0081, 0x81}, {0x008D, 0x8D}, {0x008F, 0x8F}, {0x0090, 0x90}, {0x009D, 0x9D},
    };
    for (const auto& c : cas) {
        // On failure, the character or byte is printed as a number.
        EXPECT_EQ(CaractereVersAnsi(QChar(c.Caractere)), c.Octet) << int(c.Caractere);
        EXPECT_EQ(AnsiVersCaractere(c.Octet), QChar(c.Caractere)) << int(c.Octet);
    }
}

TEST(Ansi, EveryByteSurvivesARoundTrip) {
    QByteArray tous;
    for (int i = 0; i < 256; ++i) tous.append(char(i));
    const QString texte = AnsiVersTexte(tous);
    // Each byte becomes exactly one character: none is dropped or split.
    EXPECT_EQ(texte.size(), 256);
    EXPECT_EQ(TexteVersAnsi(texte), tous);
}

TEST(Ansi, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    const struct {
        QString Texte;
        QByteArray Octets;
    } cas[] = {
        {QStringLiteral("Ā"), "?"},
        {QStringLiteral("0x80 €, Ā, ж, ∑"), "0x80 \x80, ?, ?, ?"},
        {QStringLiteral("a\U0001F600b"), "a?b"},  // one character, one '?'
        {QString(QChar(0xD800)) + QLatin1Char('x'), "?x"},  // lone surrogate
        {QString(QChar(0x0080)), "?"},  // a C1 control that 1252 replaced by "€"
        {QString(), ""},
    };
    // The empty string gives an empty byte array.
    for (const auto& c : cas) EXPECT_EQ(TexteVersAnsi(c.Texte), c.Octets) << qPrintable(c.Texte);
}

}  // namespace
