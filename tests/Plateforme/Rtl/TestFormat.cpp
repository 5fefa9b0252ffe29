/*
 * Checks that Format expands a Delphi-style format string against a list of TVarRec arguments. It
 * covers width, precision, left alignment, explicit argument indexes, widths taken from arguments,
 * numeric and text conversions and pointers. Each case in the first table compares the output with
 * an expected text. Each case in the second table must raise EConvertError, which happens when the
 * format is malformed or an argument does not suit its conversion. The last test checks that the
 * error message quotes the full format text.
 */
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// One table row: a format, the arguments it consumes, and the text it must yield (nullptr where
// only an exception is expected).
struct Cas {
    const char16_t* format;
    // Each braced value of any supported type (text, QChar, integers, doubles, pointers) converts
    // to one TVarRec, so a row can mix types freely.
    std::initializer_list<TVarRec> arguments;
    const char16_t* attendu;
};

TEST(Format, Conversions) {
    // An integer address turned into a pointer so the %p output is fixed: 0xABC123 is expected as
    // 16 upper-case hex digits, zero-padded.
    const int* pointeur = reinterpret_cast<const int*>(quintptr(0xABC123));
    // Worked rules these rows pin down: "%1:s %s" with a,b,c gives "b c" because an unindexed
    // conversion takes the argument after the last one used. In "%.3d", -5 gives "-005" because
    // precision counts digits and not the sign. "%*:s" takes the index 2 from an argument. "%05d"
    // reads 05 as a width and pads with spaces. -0.001 at "%.2f" loses its sign once rounded to
    // zero.
    const Cas cas[] = {
        {u"", {}, u""},
        {u"sans conversion", {}, u"sans conversion"},
        {u"%s", {u"abc"}, u"abc"},
        {u"<%s>", {QString()}, u"<>"},
        {u"%s", {QChar(u'é')}, u"é"},
        {u"%d", {-42}, u"-42"},
        {u"%d", {4000000000u}, u"4000000000"},
        {u"%d", {std::numeric_limits<qint64>::min()}, u"-9223372036854775808"},
        {u"%u", {-1}, u"4294967295"},
        {u"%u", {qint64(-1)}, u"18446744073709551615"},
        {u"%x", {255}, u"FF"},
        {u"%x", {-1}, u"FFFFFFFF"},
        {u"%x", {qint64(-1)}, u"FFFFFFFFFFFFFFFF"},
        {u"%.8x", {0x1F}, u"0000001F"},
        {u"(0x%0:.8x) : %1:s", {qint32(0x80004002u), u"texte"}, u"(0x80004002) : texte"},
        {u"%0:d", {7}, u"7"},
        {u"%1:s %0:s", {u"a", u"b"}, u"b a"},
        {u"%1:s %s", {u"a", u"b", u"c"}, u"b c"},
        {u"%0:s %0:s", {u"a"}, u"a a"},
        {u"%5d", {42}, u"   42"},
        {u"%-5d|", {42}, u"42   |"},
        {u"%05d", {42}, u"   42"},
        {u"%.3d", {-5}, u"-005"},
        {u"%.1d", {-123}, u"-123"},
        {u"%6.3d", {5}, u"   005"},
        {u"%%", {}, u"%"},
        {u"100 %% %d", {3}, u"100 % 3"},
        {u"%*d", {5, 42}, u"   42"},
        {u"%-*.*d|", {6, 3, 7}, u"007   |"},
        {u"%*:s", {2, u"a", u"b"}, u"b"},
        {u"%3s|%-3s|", {u"a", u"b"}, u"  a|b  |"},
        {u"%3s", {u"abcdef"}, u"abcdef"},
        {u"%.2s", {u"abcdef"}, u"ab"},
        {u"%D %S %X", {10, u"s", 10}, u"10 s A"},
        {u"%f", {1234.5}, u"1234.50"},
        {u"%8.3f", {3.14159}, u"   3.142"},
        {u"%.2f", {-0.001}, u"0.00"},
        {u"%n", {1234567.891}, u"1,234,567.89"},
        {u"%.0n", {-1234.0}, u"-1,234"},
        {u"%n", {999.0}, u"999.00"},
        {u"%e", {1000.0}, u"1.00000000000000E+003"},
        {u"%.3e", {-0.00123}, u"-1.23E-003"},
        {u"%g", {1000.0}, u"1000"},
        {u"%g", {0.5}, u"0.5"},
        {u"%g", {1.0 / 3}, u"0.333333333333333"},
        {u"%g", {0.0001}, u"0.0001"},
        {u"%g", {1e20}, u"1E20"},
        {u"%g", {-1.5e-7}, u"-1.5E-7"},
        {u"%g", {0.0}, u"0"},
        {u"%f|%g", {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}, u"INF|NAN"},
        {u"%p", {pointeur}, u"0000000000ABC123"},
        {u"%p", {nullptr}, u"0000000000000000"},
    };
    // The format is streamed into the failure message so a failing row names itself.
    for (const Cas& c : cas) {
        const QString format = QString::fromUtf16(c.format);
        EXPECT_EQ(Format(format, c.arguments), QString::fromUtf16(c.attendu)) << format.toStdString();
    }
}

// Both type mismatches and malformed formats must raise EConvertError. Malformed cases include a
// trailing %, a missing conversion letter, an unknown letter, a width after '-', too few
// arguments, an index past the list, and a width too large (given inline or by an argument).
TEST(Format, BadFormatsAndMismatchesRaiseConvertError) {
    const Cas cas[] = {
        {u"%d", {u"abc"}, nullptr},
        {u"%s", {5}, nullptr},
        {u"%f", {5}, nullptr},
        {u"%d", {1.5}, nullptr},
        {u"%x", {QChar(u'a')}, nullptr},
        {u"%p", {5}, nullptr},
        {u"%s", {nullptr}, nullptr},
        {u"%d", {}, nullptr},
        {u"%s %s", {u"a"}, nullptr},
        {u"%1:d", {5}, nullptr},
        {u"%*d", {u"x", 5}, nullptr},
        {u"%*d", {5}, nullptr},
        {u"%*:d", {-1, 5}, nullptr},
        {u"abc%", {}, nullptr},
        {u"%5", {5}, nullptr},
        {u"%-", {5}, nullptr},
        {u"%k", {5}, nullptr},
        {u"%5-d", {5}, nullptr},
        {u"%99999999999999999999d", {5}, nullptr},
        {u"%*d", {100000000, 5}, nullptr},
    };
    for (const Cas& c : cas) {
        const QString format = QString::fromUtf16(c.format);
        EXPECT_THROW(Format(format, c.arguments), EConvertError) << format.toStdString();
    }
}

// The first conversion already mismatches ("x" for %d), and the message still quotes the whole
// format text, not just "%d".
TEST(Format, ErrorNamesTheWholeFormat) {
    try {
        Format(QStringLiteral("Valeur %d de %s"), {u"x", u"y"});
        FAIL() << "EConvertError attendue";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Format 'Valeur %d de %s' incorrect ou incompatible avec l'argument"));
    }
}
}  // namespace
