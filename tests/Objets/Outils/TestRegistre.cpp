/*
 * Tests TRegistre and the application-level registry functions over hives swapped for INI files.
 * TRegistre reads and writes string values by path and name in the user or machine hive, and
 * records the last failure in WasError and ErrorMessage. The application functions build a root
 * from the version and keep the limit of remembered bases, session and client values, and a
 * most-recent-first list of bases. The fixture installs the INI hives in SetUp and puts the
 * previous ones back in TearDown.
 */
#include "Objets/Outils/Registre.h"
#include "Objets/Outils/RegistreApplication.h"

#include "Plateforme/Registre/RucheIni.h"
#include "Plateforme/Registre/RuchesSysteme.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using ObjRegistre::TRegistre;

// Both hives are INI files of a temporary folder for the test's duration.
struct Registre : ::testing::Test {
    QTemporaryDir Dossier;
    // Hives returned by RemplacerRuche, kept so TearDown can restore them.
    std::unique_ptr<IRuche> UtilisateurAvant, MachineAvant;

    // The ASSERT stops SetUp before any hive is pointed into a temporary folder that could not be
    // made.
    void SetUp() override {
        ASSERT_TRUE(Dossier.isValid());
        UtilisateurAvant = RemplacerRuche(TypeRuche::Utilisateur,
                                          std::make_unique<TRucheIni>(Dossier.filePath(QStringLiteral("u.ini"))));
        MachineAvant =
            RemplacerRuche(TypeRuche::Machine, std::make_unique<TRucheIni>(Dossier.filePath(QStringLiteral("m.ini"))));
    }
    void TearDown() override {
        RemplacerRuche(TypeRuche::Utilisateur, std::move(UtilisateurAvant));
        RemplacerRuche(TypeRuche::Machine, std::move(MachineAvant));
    }

    // The hive currently installed for the user, used to read and write values directly, bypassing
    // TRegistre.
    static IRuche& Utilisateur() { return RucheSysteme(TypeRuche::Utilisateur); }
};

const QString kChemin = QStringLiteral("Software\\Halvorne\\Essai");

// The same path and name hold different values in the user and machine hives. A missing path and a
// missing name in an existing path both return an empty string, with distinct messages.
TEST_F(Registre, StringValuesRoundTripInTheirOwnHive) {
    TRegistre registre;
    registre.EcrireUserClef(kChemin, QStringLiteral("Nom"), QStringLiteral("utilisateur"));
    registre.EcrireClef(kChemin, QStringLiteral("Nom"), QStringLiteral("machine"));
    EXPECT_FALSE(registre.WasError());
    EXPECT_EQ(registre.LireUserClef(kChemin, QStringLiteral("Nom")), QStringLiteral("utilisateur"));
    EXPECT_EQ(registre.LireClef(kChemin, QStringLiteral("Nom")), QStringLiteral("machine"));

    EXPECT_EQ(registre.LireUserClef(QStringLiteral("Software\\Absente"), QStringLiteral("Nom")), QString());
    EXPECT_TRUE(registre.WasError());
    EXPECT_EQ(registre.ErrorMessage(), QStringLiteral("OpenKey failed for path \"Software\\Absente\""));

    EXPECT_EQ(registre.LireClef(kChemin, QStringLiteral("Autre")), QString());
    EXPECT_EQ(registre.ErrorMessage(),
              QStringLiteral("Key \"Autre\" not found in path \"Software\\Halvorne\\Essai\""));

    // Each operation starts by clearing the last error.
    EXPECT_EQ(registre.LireClef(kChemin, QStringLiteral("Nom")), QStringLiteral("machine"));
    EXPECT_FALSE(registre.WasError());
    EXPECT_EQ(registre.ErrorMessage(), QString());
}

// Values are written straight into the hive with their own type. TRegistre reads strings up to
// their first NUL and returns 8191 characters whole. It rejects 8192 characters, numbers and
// lists, returning an empty string with an error.
TEST_F(Registre, OnlyStringsThatFitTheBufferAreReadUpToTheirFirstNul) {
    const struct {
        const char* Nom;
        TValeurRegistre Valeur;
        QString Attendu;
        bool Erreur;
    } cas[] = {
        {"texte", QStringLiteral("abc"), QStringLiteral("abc"), false},
        {"nul", QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), QStringLiteral("ab"), false},
        {"plein", QString(8191, u'x'), QString(8191, u'x'), false},
        {"trop long", QString(8192, u'x'), QString(), true},
        {"nombre", quint32(12), QString(), true},
        {"liste", QStringList{QStringLiteral("a")}, QString(), true},
    };
    TRegistre registre;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        ASSERT_TRUE(Utilisateur().Ecrire(kChemin, QString::fromLatin1(c.Nom), c.Valeur).Ok());
        EXPECT_EQ(registre.LireUserClef(kChemin, QString::fromLatin1(c.Nom)), c.Attendu);
        EXPECT_EQ(registre.WasError(), c.Erreur);
    }
}

// A hive whose writes fail at one step.
struct RucheRefusante final : IRuche {
    // Step returned by every operation of this hive, alongside the value 5.
    TResultatRegistre::TEtape Etape;
    explicit RucheRefusante(TResultatRegistre::TEtape etape) : Etape(etape) {}
    TResultatRegistre Lire(const QString&, const QString&, TValeurRegistre&) override { return {Etape, 5}; }
    TResultatRegistre Ecrire(const QString&, const QString&, const TValeurRegistre&) override { return {Etape, 5}; }
    TResultatRegistre Detruire(const QString&) override { return {Etape, 5}; }
};

// A write that fails at the key step reports CreateKey with the path. One that fails at the value
// step reports RegSetValueEx with the path and the name.
TEST_F(Registre, WriteFailuresNameTheStepThatFailed) {
    const struct {
        TResultatRegistre::TEtape Etape;
        QString Message;
    } cas[] = {
        {TResultatRegistre::TEtape::Cle, QStringLiteral("CreateKey failed for path \"Software\\Halvorne\\Essai\"")},
        {TResultatRegistre::TEtape::Valeur,
         QStringLiteral("RegSetValueEx failed for path \"Software\\Halvorne\\Essai\" key \"Nom\"")},
    };
    for (const auto& c : cas) {
        // The INI machine hive replaced here is dropped; TearDown still restores the hive saved in
        // SetUp.
        RemplacerRuche(TypeRuche::Machine, std::make_unique<RucheRefusante>(c.Etape));
        TRegistre registre;
        registre.EcrireClef(kChemin, QStringLiteral("Nom"), QStringLiteral("x"));
        EXPECT_TRUE(registre.WasError());
        EXPECT_EQ(registre.ErrorMessage(), c.Message);
    }
}

// The application's values, under the root of version 20.0 of "Razide".
struct RegistreApplication : Registre {
    const QString Session = QStringLiteral("Software\\Halvorne\\Razide\\20.0\\Session");

    void Initialiser() { InitialiserRegistre(TypeVersion::Creer({20, 0, 1, 11}, QStringLiteral("Razide")), 10); }
    QString LireDirect(const QString& nom) {
        TValeurRegistre valeur;
        // std::get requires the stored value to be a string; "<absente>" marks a failed read.
        return Utilisateur().Lire(Session, nom, valeur).Ok() ? std::get<QString>(valeur) : QStringLiteral("<absente>");
    }
    void EcrireDirect(const QString& nom, const QString& valeur) {
        ASSERT_TRUE(Utilisateur().Ecrire(Session, nom, valeur).Ok());
    }
    // Reads the entries from 1 onwards and stops at the first empty one.
    QStringList Bases() {
        QStringList bases;
        for (int i = 1; i <= kNombreBasesRecentesMax; ++i) {
            const QString base = LireBaseRecente(i);
            if (base.isEmpty()) break;
            bases << base;
        }
        return bases;
    }
};

// With no stored count, Initialiser stores half of its limit of 10, that is 5. A valid stored
// count such as 7 is kept on the next start.
TEST_F(RegistreApplication, FirstStartWritesHalfTheLimit) {
    Initialiser();
    EXPECT_EQ(RacineRegistre(), QStringLiteral("Software\\Halvorne\\Razide\\20.0\\"));
    EXPECT_EQ(NombreBasesMemorisees(), 5);
    EXPECT_EQ(LireDirect(QStringLiteral("NombreBasesMemorisees")), QStringLiteral("5"));

    EcrireDirect(QStringLiteral("NombreBasesMemorisees"), QStringLiteral("7"));
    Initialiser();
    EXPECT_EQ(NombreBasesMemorisees(), 7);
    EXPECT_EQ(LireDirect(QStringLiteral("NombreBasesMemorisees")), QStringLiteral("7"));
}

TEST_F(RegistreApplication, ADamagedNumberOfBasesIsTreatedAsMissing) {
    // Empty, non-numeric, trailing characters, negative, the too-large 21, a value past 32 bits
    // and hexadecimal all fall back to 5, which is written back.
    for (const char* lu : {"", "abc", "5x", "-1", "21", "99999999999", "0x10"}) {
        SCOPED_TRACE(lu);
        EcrireDirect(QStringLiteral("NombreBasesMemorisees"), QString::fromLatin1(lu));
        Initialiser();
        EXPECT_EQ(NombreBasesMemorisees(), 5);
        EXPECT_EQ(LireDirect(QStringLiteral("NombreBasesMemorisees")), QStringLiteral("5"));
    }
}

// Session and client values live under separate keys, so a name written under Client is not seen
// as a session value. A missing name reads as empty.
TEST_F(RegistreApplication, SessionAndClientValues) {
    Initialiser();
    EcrireValeurSession(QStringLiteral("MAJ Automatique"), QStringLiteral("0"));
    EXPECT_EQ(LireValeurSession(QStringLiteral("MAJ Automatique")), QStringLiteral("0"));
    EXPECT_EQ(LireDirect(QStringLiteral("MAJ Automatique")), QStringLiteral("0"));
    EXPECT_EQ(LireValeurSession(QStringLiteral("Absente")), QString());

    ASSERT_TRUE(Utilisateur()
                    .Ecrire(QStringLiteral("Software\\Halvorne\\Razide\\20.0\\Client"), QStringLiteral("Port UDP Envoi"),
                            QStringLiteral("49301"))
                    .Ok());
    EXPECT_EQ(LireValeurClient(QStringLiteral("Port UDP Envoi")), QStringLiteral("49301"));
    EXPECT_EQ(LireValeurSession(QStringLiteral("Port UDP Envoi")), QString());
}

// Each addition goes to the front, and re-adding an entry moves it there without duplicating it.
// So adding C, B, A gives A, B, C, and adding B next gives B, A, C.
TEST_F(RegistreApplication, RecentBasesMoveToTheFront) {
    Initialiser();
    for (const char* base : {"C", "B", "A"}) AjouterBaseRecente(QString::fromLatin1(base));
    EXPECT_EQ(Bases(), (QStringList{"A", "B", "C"}));

    AjouterBaseRecente(QStringLiteral("B"));
    EXPECT_EQ(Bases(), (QStringList{"B", "A", "C"}));
    AjouterBaseRecente(QStringLiteral("D"));
    EXPECT_EQ(Bases(), (QStringList{"D", "B", "A", "C"}));
    AjouterBaseRecente(QStringLiteral("D"));
    EXPECT_EQ(Bases(), (QStringList{"D", "B", "A", "C"}));
    // Two paths that differ in case are two bases.
    AjouterBaseRecente(QStringLiteral("a"));
    EXPECT_EQ(Bases(), (QStringList{"a", "D", "B", "A", "C"}));
}

// The "Base 1" onwards entries under the session key are filled directly up to the maximum. One
// more addition drops the last entry and writes no entry past the maximum.
TEST_F(RegistreApplication, TheTwentiethBaseIsDroppedWhenTheListIsFull) {
    Initialiser();
    QStringList attendues;
    for (int i = kNombreBasesRecentesMax; i >= 1; --i) {
        EcrireDirect(QStringLiteral("Base %1").arg(i), QStringLiteral("/bases/%1").arg(i));
        attendues.prepend(QStringLiteral("/bases/%1").arg(i));
    }
    AjouterBaseRecente(QStringLiteral("/bases/nouvelle"));
    attendues.prepend(QStringLiteral("/bases/nouvelle"));
    attendues.removeLast();
    EXPECT_EQ(Bases(), attendues);
    EXPECT_EQ(LireDirect(QStringLiteral("Base 21")), QStringLiteral("<absente>"));
}

}  // namespace
