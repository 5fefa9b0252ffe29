/*
 * Tests how TCmdLine reads the process's parameters. Those before the first "--" are counted by
 * ParamCount and read by ParamStr and the option lookups, and those after it are returned by
 * ParamsDbg. The fixture puts a fixed program path and the case's list in place of the real
 * parameters. TearDown passes nullopt so that later tests see the real ones again.
 */
#include "Cadre/LigneDeCommande/LigneDeCommande.h"

#include <gtest/gtest.h>

namespace {

// The process's parameters are put back after each test.
class LigneDeCommande : public ::testing::Test {
protected:
    void Donner(const QStringList& parametres) {
        // Index 0 is the program path, so the case's parameters start at 1.
        TCmdLine::RemplacerParametresPlateforme(QStringList{QStringLiteral("/opt/razide")} + parametres);
    }
    void TearDown() override { TCmdLine::RemplacerParametresPlateforme(std::nullopt); }
};

TEST_F(LigneDeCommande, ParametresAutourDuSeparateur) {
    const struct {
        QStringList Parametres;
        qint32 Nombre;
        QStringList Debogage;
    } cas[] = {
        {{"a", "--", "b", "c"}, 1, {"b", "c"}},
        {{"a", "b"}, 2, {}},
        {{"--", "-svc"}, 0, {"-svc"}},
        {{"a", "--"}, 1, {}},
        {{"a", "--", "--", "b"}, 1, {"--", "b"}},
        {{}, 0, {}},
    };
    // For {"a", "--", "--", "b"} the count is 1: only the first "--" separates, and the second one
    // goes with the debug parameters.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Parametres.join(u' ').toStdString());
        Donner(c.Parametres);
        EXPECT_EQ(TCmdLine::ParamCount(), c.Nombre);
        EXPECT_EQ(TCmdLine::ParamsDbg(), c.Debogage);
        EXPECT_EQ(TCmdLine::ParamStr(0), QStringLiteral("/opt/razide"));
        EXPECT_EQ(TCmdLine::ParamStr(c.Nombre + 1), QString());  // "--" and what follows are not seen
        // A negative index gives an empty string, like an index past the visible ones.
        EXPECT_EQ(TCmdLine::ParamStr(-1), QString());
    }
}

TEST_F(LigneDeCommande, UnSeparateurEnPremierCacheToutesLesOptions) {
    Donner({"--", "-svc", "x"});
    QString valeur = QStringLiteral("inchangée");
    // Not found: the output argument keeps its value.
    EXPECT_FALSE(TCmdLine::ValeurParam(QStringLiteral("svc"), valeur));
    EXPECT_EQ(valeur, QStringLiteral("inchangée"));
    EXPECT_FALSE(TCmdLine::IemeParametreEst(1, QStringLiteral("svc")));
}

TEST_F(LigneDeCommande, ValeurDesOptions) {
    const struct {
        QStringList Parametres;
        const char* Option;
        bool Trouvee;
        const char* Valeur;
    } cas[] = {
        {{"-port", "49600"}, "port", true, "49600"},
        {{"/port", "49600"}, "port", true, "49600"},
        {{"-port", "1", "-port", "2"}, "port", true, "1"},  // the first one wins
        {{"x", "-port", "--", "49600"}, "port", true, ""},  // last before "--": no value
        {{"-port"}, "port", true, ""},
        {{"-PORT", "1"}, "port", false, "avant"},  // exact case
        {{"port", "1"}, "port", false, "avant"},
        {{"--port", "1"}, "port", false, "avant"},
    };
    // An option starts with "-" or "/" and matches with exact case, and "--port" is not one. Its
    // value is the next parameter. A value is empty when the option comes last or right before
    // "--", and the first occurrence wins.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Parametres.join(u' ').toStdString());
        Donner(c.Parametres);
        QString valeur = QStringLiteral("avant");
        EXPECT_EQ(TCmdLine::ValeurParam(QString::fromLatin1(c.Option), valeur), c.Trouvee);
        EXPECT_EQ(valeur, QString::fromUtf8(c.Valeur));
    }
}

TEST_F(LigneDeCommande, LeProcessusDonneSesPropresParametres) {
    // With the real parameters back, index 0 is the test program's own path.
    ASSERT_FALSE(TCmdLine::ParametresPlateforme().isEmpty());
    EXPECT_TRUE(TCmdLine::ParamStr(0).endsWith(QStringLiteral("test_Cadre")));
}

}  // namespace
