/*
 * Tests a parameter dictionary that SetUp fills with eight parameters of different classes, each
 * holding a distinctive value. Its typed getters look up a name exactly, case included, and check
 * the class of the parameter they find. The tests cover a missing name, a wrong class and a name
 * added twice. The Try getters leave their output untouched whenever they do not return a value.
 */
#include "Objets/Parametres/DictionnaireParametres.h"
#include "Objets/Parametres/ExceptionNet.h"

#include "Objets/Parametres/OutilsParametres.h"

#include <gtest/gtest.h>

namespace {

class DictionnaireParametres : public ::testing::Test {
protected:
    void SetUp() override {
        // The eight names all differ, so no parameter replaces another and Nombre starts at 8 in
        // each test.
        FDictionnaire.Ajouter(Parametre<TParametreBooleen>("Actif", true));
        FDictionnaire.Ajouter(Parametre<TParametreInteger>("Entier", -4));
        FDictionnaire.Ajouter(Parametre<TParametreCardinal>("Cardinal", 4000000000u));
        FDictionnaire.Ajouter(Parametre<TParametreString>("Texte", "abc"));
        FDictionnaire.Ajouter(Parametre<TParametreReal>("Reel", 2.5));
        FDictionnaire.Ajouter(Parametre<TParametreDateTime>("Date", TDateTime(3)));
        FDictionnaire.Ajouter(Parametre<TParametreInt64>("Grand", qint64(1) << 40));
        FDictionnaire.Ajouter(Parametre<TParametreDomaine>("Semaines", TMethodesDomaine::Int64EnDomaine(10)));
    }
    TDictionnaireParametres FDictionnaire;
};

TEST_F(DictionnaireParametres, ValuesByExactName) {
    EXPECT_EQ(FDictionnaire.Nombre(), 8);
    EXPECT_TRUE(FDictionnaire.GetBoolean("Actif"));
    EXPECT_EQ(FDictionnaire.GetInteger("Entier"), -4);
    EXPECT_EQ(FDictionnaire.GetCardinal("Cardinal"), 4000000000u);
    EXPECT_EQ(FDictionnaire.GetChaine("Texte"), "abc");
    EXPECT_EQ(FDictionnaire.GetReal("Reel"), 2.5);
    EXPECT_EQ(FDictionnaire.GetDateTime("Date").Valeur, 3.0);
    EXPECT_EQ(FDictionnaire.GetInt64("Grand"), qint64(1) << 40);
    EXPECT_EQ(FDictionnaire.GetDomaine("Semaines"), TMethodesDomaine::Int64EnDomaine(10));
    ASSERT_NE(FDictionnaire.GetParametre("Texte"), nullptr);
    EXPECT_EQ(FDictionnaire.GetParametre("Texte")->Nom(), "Texte");
    // The lookup is case-sensitive, so "texte" finds nothing, and GetParametre answers null rather
    // than raising.
    EXPECT_EQ(FDictionnaire.GetParametre("texte"), nullptr);  // case-sensitive
}

TEST_F(DictionnaireParametres, AMissingNameLeavesTheValueOrRaises) {
    qint32 entier = 9;
    // "entier" in lower case misses, so TryGetInteger returns false and the 9 set just before
    // stays.
    EXPECT_FALSE(FDictionnaire.TryGetInteger("entier", entier));
    EXPECT_EQ(entier, 9);
    TypeDomaine domaine = kDomainePlein;
    EXPECT_FALSE(FDictionnaire.TryGetDomaine("Absent", domaine));
    EXPECT_EQ(domaine, kDomainePlein);
    // The Get form raises instead. The exception carries an error result, and that result's
    // message is also the exception's own message.
    try {
        FDictionnaire.GetChaine("Absent");
        FAIL() << "no exception";
    } catch (EExceptionLectureFichier& e) {
        ASSERT_TRUE(e.GetResultat());
        EXPECT_TRUE(e.GetResultat()->EstErreur());
        EXPECT_EQ(e.GetResultat()->GetMessage(), QStringLiteral("Nom de paramètres inconnu"));
        EXPECT_EQ(e.Message(), QStringLiteral("Nom de paramètres inconnu"));
    }
}

TEST_F(DictionnaireParametres, AParameterOfAnotherClassIsAnInvalidCast) {
    qint32 entier = 9;
    // A name found under another class raises EInvalidCast even through a Try getter, and the
    // output keeps its 9.
    EXPECT_THROW(FDictionnaire.TryGetInteger("Texte", entier), EInvalidCast);
    EXPECT_EQ(entier, 9);
    EXPECT_THROW(FDictionnaire.GetReal("Date"), EInvalidCast);
}

TEST_F(DictionnaireParametres, AParameterReplacesOneOfTheSameName) {
    // This Integer has the same name as the String parameter "Texte", so it replaces it. The count
    // stays 8 and GetInteger now succeeds on that name.
    FDictionnaire.Ajouter(Parametre<TParametreInteger>("Texte", 1));
    EXPECT_EQ(FDictionnaire.Nombre(), 8);
    EXPECT_EQ(FDictionnaire.GetInteger("Texte"), 1);
    // A null parameter is ignored, and the count stays at 8.
    FDictionnaire.Ajouter(nullptr);
    EXPECT_EQ(FDictionnaire.Nombre(), 8);
}

}  // namespace
