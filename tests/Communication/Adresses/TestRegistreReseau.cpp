/*
 * Checks the DWORD registry reader over a machine hive redirected to an INI file in a temporary
 * folder. It covers the default and the error text when the key or value is missing or is not a
 * number, and the network trace level read from that hive.
 */
#include "Communication/Adresses/RegistreReseau.h"

#include "Plateforme/Registre/RucheIni.h"
#include "Plateforme/Registre/RuchesSysteme.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// The machine hive is an INI file of a temporary folder for the test's duration.
struct RegistreReseau : ::testing::Test {
    QTemporaryDir Dossier;
    std::unique_ptr<IRuche> MachineAvant;

    void SetUp() override {
        ASSERT_TRUE(Dossier.isValid());
        // RemplacerRuche hands back the hive it replaces, and TearDown puts it back so that later
        // tests see the original machine hive.
        MachineAvant =
            RemplacerRuche(TypeRuche::Machine, std::make_unique<TRucheIni>(Dossier.filePath(QStringLiteral("m.ini"))));
    }
    void TearDown() override { RemplacerRuche(TypeRuche::Machine, std::move(MachineAvant)); }

    static void Ecrire(const QString& nom, const TValeurRegistre& valeur) {
        ASSERT_TRUE(
            RucheSysteme(TypeRuche::Machine).Ecrire(QStringLiteral("Software\\Halvorne\\Traces"), nom, valeur).Ok());
    }
};

TEST_F(RegistreReseau, MissingKeyOrValueGivesTheDefaultAndSaysWhy) {
    ComRegistre::TRegistre registre;
    registre.Racine = QStringLiteral("Software\\Halvorne\\Traces");
    EXPECT_EQ(registre.LireDWord(QStringLiteral("Reseau"), 7), 7);
    EXPECT_TRUE(registre.WasError());
    EXPECT_EQ(registre.ErrorMessage(),
              QStringLiteral("Échec à l'ouverture de la clé de registre \"Software\\Halvorne\\Traces\". Erreur #2"));

    // Writing another value creates the key, so the next read fails on the value instead of the
    // key, with a different message.
    Ecrire(QStringLiteral("Autre"), quint32(1));
    EXPECT_EQ(registre.LireDWord(QStringLiteral("Reseau"), 7), 7);
    EXPECT_EQ(registre.ErrorMessage(),
              QStringLiteral("Key \"Reseau\" not found in path \"Software\\Halvorne\\Traces\""));

    // A text is not a number.
    Ecrire(QStringLiteral("Reseau"), QStringLiteral("3"));
    EXPECT_EQ(registre.LireDWord(QStringLiteral("Reseau"), 7), 7);
    EXPECT_TRUE(registre.WasError());

    Ecrire(QStringLiteral("Reseau"), quint32(3));
    // A stored DWORD is read, and a successful read clears both the error flag and the message
    // left by the earlier failures.
    EXPECT_EQ(registre.LireDWord(QStringLiteral("Reseau"), 7, ComRegistre::TRegistre::Vue64), 3);
    EXPECT_FALSE(registre.WasError());
    EXPECT_TRUE(registre.ErrorMessage().isEmpty());
}

TEST_F(RegistreReseau, TraceLevelComesFromTheMachineHive) {
    // With no value written, the trace level is 0.
    EXPECT_EQ(LireNiveauTraceReseau(), 0);
    Ecrire(QStringLiteral("Reseau"), quint32(4));
    EXPECT_EQ(LireNiveauTraceReseau(), 4);
}

}  // namespace
