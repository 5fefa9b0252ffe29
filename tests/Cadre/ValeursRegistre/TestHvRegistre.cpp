#include "Cadre/ValeursRegistre/HvRegistre.h"

#include <gtest/gtest.h>

using HvRegistre::TRegistre;

namespace {

// Each test works under its own key of the test environment's hives, emptied
// first so that a repeated run starts from the same state.
TRegistre RegistreSous(const char* cle) {
    const QString parent = QStringLiteral("Software\\Halvorne\\EssaisCadre");
    TRegistre registre;
    registre.DetruireUserClef(parent, QString::fromLatin1(cle), RA_Defaut);
    registre.DetruireMachineClef(parent, QString::fromLatin1(cle), RA_Defaut);
    registre.FPath = parent + QStringLiteral("\\") + QString::fromLatin1(cle);
    return registre;
}

TEST(HvRegistre, ChainesJusquaLaTailleDuTampon) {
    TRegistre registre = RegistreSous("Chaines");
    const struct {
        qsizetype Longueur;
        bool Lue;
    } cas[] = {{0, true}, {127, true}, {128, false}, {256, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Longueur);
        const QString texte(c.Longueur, u'é');
        registre.EcrireUserClefStr(QStringLiteral("Valeur"), texte);
        ASSERT_FALSE(registre.FWasError) << registre.FErrorMessage.toStdString();
        EXPECT_EQ(registre.LireUserClefStr(QStringLiteral("Valeur"), QStringLiteral("défaut")),
                  c.Lue ? texte : QStringLiteral("défaut"));
        EXPECT_EQ(registre.FWasError, !c.Lue);
        if (!c.Lue) {
            EXPECT_EQ(registre.FErrorMessage,
                      QStringLiteral("Impossible de lire la valeur chaîne de la clé \"%1\\Valeur\". Erreur #234")
                          .arg(registre.FPath));
        }
    }
    // Longer than the writer's buffer: refused, the value stays.
    registre.EcrireUserClefStr(QStringLiteral("Valeur"), QString(257, u'x'));
    EXPECT_TRUE(registre.FWasError);
    EXPECT_EQ(registre.FErrorMessage,
              QStringLiteral("RegSetValueEx failed for path \"%1\" key \"Valeur\"").arg(registre.FPath));
}

TEST(HvRegistre, TextesDesEchecs) {
    TRegistre registre = RegistreSous("Absente");
    EXPECT_EQ(registre.LireMachineClef(registre.FPath, QStringLiteral("X")), QString());
    EXPECT_EQ(registre.FErrorMessage,
              QStringLiteral("Échec à l'ouverture de la clé de registre \"%1\". Erreur #2").arg(registre.FPath));
    EXPECT_EQ(registre.LireUserClefInt(QStringLiteral("N"), 7), 7);
    EXPECT_EQ(registre.FErrorMessage,
              QStringLiteral("Échec à l'ouverture de la clé de registre \"%1\". Erreur #2").arg(registre.FPath));

    registre.EcrireUserClefStr(QStringLiteral("Texte"), QStringLiteral("abc"));
    EXPECT_EQ(registre.LireUserClefInt(QStringLiteral("Texte"), 7), 7);  // not a number value
    EXPECT_EQ(registre.FErrorMessage, QStringLiteral("Key \"Texte\" not found in path \"%1\"").arg(registre.FPath));
    QStringList liste{QStringLiteral("garde")};
    registre.LireUserClefMultiStr(QStringLiteral("Absente"), liste);
    EXPECT_EQ(liste, QStringList{QStringLiteral("garde")});
    EXPECT_EQ(registre.FErrorMessage,
              QStringLiteral("Erreur en lisant la valeur (multi-chaînes) de la clé \"%1/Absente\". Erreur #2 : "
                             "Le fichier spécifié est introuvable.")
                  .arg(registre.FPath));
    // A success clears the last failure.
    EXPECT_EQ(registre.LireUserClefStr(QStringLiteral("Texte"), QString()), QStringLiteral("abc"));
    EXPECT_FALSE(registre.FWasError);
    EXPECT_TRUE(registre.FErrorMessage.isEmpty());
}

TEST(HvRegistre, MultiChainesSansElementsVides) {
    TRegistre registre = RegistreSous("Multi");
    registre.EcrireMachineClefMultiStr(QStringLiteral("List"),
                                       {QStringLiteral("Base"), QString(), QStringLiteral("Réseau")}, RA_Registre64);
    QStringList liste{QStringLiteral("ancien")};
    // The 32-bit and 64-bit views are one registry here.
    registre.LireMachineClefMultiStr(QStringLiteral("List"), liste, RA_Registre32);
    EXPECT_FALSE(registre.FWasError);
    EXPECT_EQ(liste, (QStringList{QStringLiteral("Base"), QStringLiteral("Réseau")}));
}

TEST(HvRegistre, OrdreDeLectureDesDeuxRuches) {
    const struct {
        const char* Cle;
        bool Machine;
        bool Utilisateur;
        TypeOrdreLectureClefs Ordre;
        qint32 Attendu;
    } cas[] = {
        {"MachineSeule", true, false, OLC_MachineUser, 1}, {"MachineSeule2", true, false, OLC_UserMachine, 1},
        {"Deux", true, true, OLC_MachineUser, 2},   // the user's wins
        {"Deux2", true, true, OLC_UserMachine, 1},  // the machine's wins
        {"Aucune", false, false, OLC_MachineUser, 9},      {"UtilisateurSeul", false, true, OLC_UserMachine, 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Cle);
        TRegistre registre = RegistreSous(c.Cle);
        if (c.Machine) registre.EcrireMachineClefInt(QStringLiteral("N"), 1);
        if (c.Utilisateur) registre.EcrireUserClefInt(QStringLiteral("N"), 2);
        EXPECT_EQ(registre.LireClefsInt(QStringLiteral("N"), 9, c.Ordre), c.Attendu);
    }
}

TEST(HvRegistre, EcritureEtDestructionDansLesDeuxRuches) {
    TRegistre registre = RegistreSous("Deux");
    registre.FPath = QStringLiteral("Software\\Halvorne\\EssaisCadre\\Parent\\Enfant");
    registre.EcrireClefsStr(QStringLiteral("S"), QStringLiteral("v"));
    EXPECT_EQ(registre.LireClefsStr(QStringLiteral("S"), QString(), OLC_UserMachine), QStringLiteral("v"));
    registre.FPath = QStringLiteral("Software\\Halvorne\\EssaisCadre\\Parent");
    registre.DetruireClefs(QStringLiteral("Enfant"));
    EXPECT_FALSE(registre.FWasError);
    EXPECT_EQ(registre.LireMachineClef(registre.FPath + QStringLiteral("\\Enfant"), QStringLiteral("S")), QString());
    EXPECT_TRUE(registre.FWasError);
    registre.DetruireUserClef(QStringLiteral("Enfant"));
    EXPECT_TRUE(registre.FWasError);  // gone already
}

}  // namespace
