// The assertion hook: the default raises EAssertionFailed with the message
// and the place; a hook set replaces it and is handed back when replaced.

#include "Plateforme/Rtl/Assertions.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// TypeAppel holds the arguments of the last hook call and the number of calls so far.
struct TypeAppel {
    QString Message, Fichier;
    int Ligne = 0;
    int Nombre = 0;
};
// The hook is a plain function pointer and cannot capture state, so it records into this global.
TypeAppel gAppel;

void CrochetEssai(const QString& message, const QString& fichier, int ligne) {
    // Nombre is carried over from the previous call plus one, so it counts calls, while the other
    // fields keep only the last call.
    gAppel = {message, fichier, ligne, gAppel.Nombre + 1};
}

TEST(Assertions, ByDefaultRaisesEAssertionFailed) {
    // This test needs the default hook in place: a test that leaves another hook set would make it
    // fail.
    ASSERT_EQ(CrochetAssertion(), &EchecAssertionParDefaut);
    EXPECT_NO_THROW(ORVO_ASSERT(true, QStringLiteral("jamais")));
    try {
        ORVO_ASSERT(false, QStringLiteral("valeur inattendue"));
        FAIL() << "no exception";
    } catch (const EAssertionFailed& e) {
        // The message is the given text followed by " (" and the place, which names the file and
        // the line.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("valeur inattendue (")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TestAssertions.cpp, ligne ")));
    }
}

TEST(Assertions, HookReplacedThenGivenBack) {
    gAppel = {};
    const TCrochetAssertion precedent = DefinirCrochetAssertion(&CrochetEssai);
    EXPECT_EQ(precedent, &EchecAssertionParDefaut);
    // This captures the line of the assertion just below, so the two lines must stay next to each
    // other.
    const int ligne = __LINE__ + 1;
    ORVO_ASSERT(false, QStringLiteral("message"));
    // A true condition never calls the hook, so the count stays at 1.
    ORVO_ASSERT(true, QStringLiteral("rien"));
    EXPECT_EQ(gAppel.Nombre, 1);
    EXPECT_EQ(gAppel.Message, QStringLiteral("message"));
    EXPECT_TRUE(gAppel.Fichier.endsWith(QStringLiteral("TestAssertions.cpp")));
    EXPECT_EQ(gAppel.Ligne, ligne);
    // Setting nullptr hands back the test hook and puts the default back, as the next check
    // confirms.
    EXPECT_EQ(DefinirCrochetAssertion(nullptr), &CrochetEssai);
    EXPECT_EQ(CrochetAssertion(), &EchecAssertionParDefaut);
}

}  // namespace
