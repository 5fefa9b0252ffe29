#include "Plateforme/Rtl/Chaines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
TEST(Chaines, FrenchComparison) {
    EXPECT_EQ(ComparerTextesFrancais(u"abc"_s, u"ABC"_s, false), 0);
    EXPECT_NE(ComparerTextesFrancais(u"abc"_s, u"ABC"_s, true), 0);
    for (bool casse : {false, true}) {
        EXPECT_EQ(ComparerTextesFrancais(u"e"_s, u"é"_s, casse), -1);
        EXPECT_EQ(ComparerTextesFrancais(u"é"_s, u"f"_s, casse), -1);
        EXPECT_EQ(ComparerTextesFrancais(u"f"_s, u"é"_s, casse), 1);
        EXPECT_EQ(ComparerTextesFrancais(u"élève"_s, u"élève"_s, casse), 0);
    }
    // Accents still count when case does not.
    EXPECT_NE(ComparerTextesFrancais(u"e"_s, u"É"_s, false), 0);
}

TEST(Chaines, UpperCasing) {
    EXPECT_EQ(MajusculesAscii(u"tObjet_1é"_s), u"TOBJET_1é"_s);
    EXPECT_EQ(MajusculesParCaractere(u"élève"_s), u"ÉLÈVE"_s);

    // "ß" has no single upper-case letter: it stays, and the length with it.
    const QString login = u"straße"_s;
    const QString majuscules = MajusculesParCaractere(login);
    EXPECT_EQ(majuscules, u"STRAßE"_s);
    EXPECT_EQ(majuscules.size(), login.size());

    // A character outside the BMP (two code units) is left as it is.
    const QString emoji = u"a\U0001F600b"_s;
    EXPECT_EQ(MajusculesParCaractere(emoji), u"A\U0001F600B"_s);
}
}  // namespace
