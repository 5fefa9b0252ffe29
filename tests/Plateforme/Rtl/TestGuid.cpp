/*
 * Checks that a TGUID built at compile time from text has the expected D1, D2, D3 and D4 parts. It
 * also checks that ToString writes it back in upper case, that Parse accepts lower case, and that
 * each malformed text is refused in two ways: TryParse returns false and Parse raises
 * EConvertError.
 */
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Guid.h"

#include <gtest/gtest.h>

namespace {
// Built by constexpr TGUID::Depuis, so the literal is parsed at compile time.
constexpr TGUID kGuid = TGUID::Depuis("{9F05F894-1D75-4419-9290-49726A62FAA8}");

TEST(Guid, LiteralAndTextAgree) {
    EXPECT_EQ(kGuid.D1, 0x9F05F894u);
    EXPECT_EQ(kGuid.D2, 0x1D75u);
    EXPECT_EQ(kGuid.D3, 0x4419u);
    EXPECT_EQ(kGuid.D4[0], 0x92u);
    EXPECT_EQ(kGuid.D4[7], 0xA8u);
    EXPECT_EQ(kGuid.ToString(), QStringLiteral("{9F05F894-1D75-4419-9290-49726A62FAA8}"));
    EXPECT_EQ(TGUID::Parse(QStringLiteral("{9f05f894-1d75-4419-9290-49726a62faa8}")), kGuid);
    // A value-initialised TGUID counts as null.
    EXPECT_TRUE(TGUID{}.EstNul());
    EXPECT_FALSE(kGuid.EstNul());
}

TEST(Guid, MalformedTextsRaiseConvertError) {
    // Rejected shapes: empty text, no braces, no closing brace, a wrong separator, a non-hex
    // digit, and a trailing character after the brace.
    const char* mauvais[] = {"", "9F05F894-1D75-4419-9290-49726A62FAA8",
                             "{9F05F894-1D75-4419-9290-49726A62FAA8",
                             "{9F05F894-1D75-4419-9290+49726A62FAA8}",
                             "{9F05F89G-1D75-4419-9290-49726A62FAA8}",
                             "{9F05F894-1D75-4419-9290-49726A62FAA8}x"};
    for (const char* t : mauvais) {
        TGUID g;
        EXPECT_FALSE(TGUID::TryParse(QString::fromLatin1(t), g)) << t;
        EXPECT_THROW(TGUID::Parse(QString::fromLatin1(t)), EConvertError) << t;
    }
}
}  // namespace
