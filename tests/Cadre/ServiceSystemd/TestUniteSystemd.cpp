// The unit files of the service: their exact text, what they refuse, and
// systemd's own check of them.

#include "Cadre/ServiceSystemd/UniteSystemd.h"
#include "Plateforme/Rtl/Exceptions.h"

#include "Cadre/FichiersEssai.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a valid definition whose default program path holds a blank. The expected texts below
// show where each field goes: the title after "Orvo - " in Description=, the description in
// X-Descriptif=, the group in PartOf= and a second WantedBy=, and the secret's path in the
// credential line.
TDefinitionUniteService Definition(const QString& programme = QStringLiteral("/opt/orvo/Razide ZEB/RazideZEB")) {
    return {QStringLiteral("RazideZEB2006DC6EEEBService"), programme,
            QStringLiteral("127.0.0.1 49500"), QStringLiteral("Razide ZEB 200 6DC6EEEB"),
            QStringLiteral("Service du Razide ZEB"), QStringLiteral("ZEB"),
            QStringLiteral("/etc/credstore/RazideZEB2006DC6EEEBService.secret")};
}

// Only the credential directive depends on SecretChiffreParLaMachine: LoadCredentialEncrypted=
// when true, LoadCredential= otherwise. The credential is always named "secret" and is passed to
// the program as the quoted argument "@secret".
TEST(UniteSystemd, TexteDeLUniteDeService) {
    // The secret's file enciphered under the machine's key, or not.
    for (const bool chiffre : {true, false}) {
        TDefinitionUniteService d = Definition();
        d.SecretChiffreParLaMachine = chiffre;
        EXPECT_EQ(TexteUniteService(d),
                  QStringLiteral("[Unit]\n"
                                 "Description=Orvo - Razide ZEB 200 6DC6EEEB\n"
                                 "X-Descriptif=Service du Razide ZEB\n"
                                 "PartOf=ZEB.target\n"
                                 "\n"
                                 "[Service]\n"
                                 "Type=simple\n"
                                 "LimitNOFILE=65536\n") +
                      (chiffre ? QStringLiteral("LoadCredentialEncrypted=") : QStringLiteral("LoadCredential=")) +
                      QStringLiteral("secret:/etc/credstore/RazideZEB2006DC6EEEBService.secret\n"
                                     "ExecStart=\"/opt/orvo/Razide ZEB/RazideZEB\" 127.0.0.1 49500 \"@secret\" -svc\n"
                                     "Restart=on-failure\n"
                                     "RestartSec=60\n"
                                     "\n"
                                     "[Install]\n"
                                     "WantedBy=multi-user.target\n"
                                     "WantedBy=ZEB.target\n"))
            << chiffre;
    }
    // The group unit is a target titled "Orvo - " plus the group's name, installed only under
    // multi-user.target.
    EXPECT_EQ(TexteUniteGroupe(QStringLiteral("ZEB")),
              QStringLiteral("[Unit]\nDescription=Orvo - ZEB\n\n[Install]\nWantedBy=multi-user.target\n"));
}

// GuillemetsSystemd quotes every argument, even one without a blank, and puts a backslash before
// each quote and backslash. An empty argument becomes "" so it still counts as an argument.
TEST(UniteSystemd, GuillemetsEtSpecificateurs) {
    const struct {
        QString Argument;
        QString Attendu;
    } cas[] = {
        {QStringLiteral("a b"), QStringLiteral("\"a b\"")},
        {QStringLiteral("dit \"oui\""), QStringLiteral("\"dit \\\"oui\\\"\"")},
        {QStringLiteral("C:\\R\\"), QStringLiteral("\"C:\\\\R\\\\\"")},
        {QString(), QStringLiteral("\"\"")},
    };
    for (const auto& c : cas) EXPECT_EQ(GuillemetsSystemd(c.Argument), c.Attendu) << c.Argument.toStdString();

    // systemd would expand "%" and "$" in the command line, "%" in the description.
    TDefinitionUniteService d = Definition(QStringLiteral("/opt/100%/$HOME/prog"));
    d.Titre = QStringLiteral("50%");
    // With the group, description and secret cleared, their optional lines disappear: no PartOf=,
    // no X-Descriptif=, no credential line and no "@secret" argument.
    d.Groupe.clear();
    d.Description.clear();
    d.FichierSecret.clear();  // no credential, no reference
    const QString texte = TexteUniteService(d);
    // Inside the quotes, % is doubled to %% and $ to $$, so systemd gives back the path as
    // written.
    EXPECT_EQ(ValeurUnite(texte, QStringLiteral("ExecStart")),
              QStringLiteral("\"/opt/100%%/$$HOME/prog\" 127.0.0.1 49500 -svc"));
    EXPECT_FALSE(texte.contains(QStringLiteral("LoadCredential")));
    // Read back through DescriptionUnite, the title comes out as it was typed.
    EXPECT_EQ(DescriptionUnite(texte), QStringLiteral("Orvo - 50%"));
    EXPECT_FALSE(texte.contains(QStringLiteral("PartOf")));
    EXPECT_FALSE(texte.contains(QStringLiteral("X-Descriptif")));
}

// Each case spoils one field of a valid definition, and TexteUniteService must throw
// EArgumentException rather than return text. A line break would start a new directive, like the
// ExecStartPre= in the first case. A trailing backslash would join the next line. Tabs, escape,
// DEL and C1 controls are refused as well. The name must not be empty, hold a blank, or leave the
// unit folder.
TEST(UniteSystemd, ValeursRefusees) {
    const struct {
        const char* Quoi;
        void (*Modifier)(TDefinitionUniteService&);
    } cas[] = {
        {"newline in the parameters", [](TDefinitionUniteService& d) { d.Parametres += QStringLiteral("\nExecStartPre=/bin/sh"); }},
        {"carriage return in the title", [](TDefinitionUniteService& d) { d.Titre += QStringLiteral("\r"); }},
        {"newline in the description", [](TDefinitionUniteService& d) { d.Description = QStringLiteral("a\nb"); }},
        {"newline in the path", [](TDefinitionUniteService& d) { d.Programme += QStringLiteral("\nx"); }},
        {"continuation at the end", [](TDefinitionUniteService& d) { d.Titre += u'\\'; }},
        {"escape in the title", [](TDefinitionUniteService& d) { d.Titre += QStringLiteral("\x1b[2J"); }},
        {"tab in the description", [](TDefinitionUniteService& d) { d.Description += u'\t'; }},
        {"C1 control in the description", [](TDefinitionUniteService& d) { d.Description += QChar(0x9B); }},
        {"delete in the parameters", [](TDefinitionUniteService& d) { d.Parametres += QChar(0x7F); }},
        {"newline in the secret's path", [](TDefinitionUniteService& d) { d.FichierSecret += QStringLiteral("\nx"); }},
        {"name leaving the folder", [](TDefinitionUniteService& d) { d.Identifiant = QStringLiteral("../../etc/x"); }},
        {"name with a blank", [](TDefinitionUniteService& d) { d.Identifiant = QStringLiteral("a b"); }},
        {"empty name", [](TDefinitionUniteService& d) { d.Identifiant.clear(); }},
        {"group leaving the folder", [](TDefinitionUniteService& d) { d.Groupe = QStringLiteral("x/y"); }},
        {"empty path", [](TDefinitionUniteService& d) { d.Programme.clear(); }},
    };
    for (const auto& c : cas) {
        // A fresh definition for each case, so each throw comes from that case's single change.
        TDefinitionUniteService d = Definition();
        c.Modifier(d);
        EXPECT_THROW(TexteUniteService(d), EArgumentException) << c.Quoi;
    }
    // The group name is checked by the same rules in TexteUniteGroupe.
    EXPECT_THROW(TexteUniteGroupe(QStringLiteral("a b")), EArgumentException);
}

// systemd-analyze verify, over units written in a temporary unit folder.
TEST(UniteSystemd, SystemdAccepteLUnite) {
    const QString analyse = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
    // Skipped, not failed, where systemd-analyze cannot be found on the PATH.
    if (analyse.isEmpty()) GTEST_SKIP() << "systemd-analyze is not installed (scripts/dependances.sh installs systemd)";
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // A program whose folder holds a blank: unquoted, systemd would run another one.
    const QString programme = dossier.filePath(QStringLiteral("Razide ZEB/RazideZEB"));
    // verify checks that the ExecStart command exists and can be run, so the program is a real
    // script with the owner's execute permission.
    EcrireFichier(programme, "#!/bin/sh\nexit 0\n");
    ASSERT_TRUE(QFile::setPermissions(programme, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString unite = dossier.filePath(QStringLiteral("RazideZEB2006DC6EEEBService.service"));
    TDefinitionUniteService definition = Definition(programme);
    // The encrypted variant is checked here; the two texts differ only in the directive's name.
    definition.SecretChiffreParLaMachine = true;
    EcrireFichier(unite, TexteUniteService(definition).toUtf8());
    // ZEB.target is written beside the service so that its PartOf= and WantedBy= name a unit that
    // exists.
    EcrireFichier(dossier.filePath(QStringLiteral("ZEB.target")), TexteUniteGroupe(QStringLiteral("ZEB")).toUtf8());

    QProcess verification;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // The trailing colon keeps systemd's default unit folders after the temporary one, so
    // multi-user.target is still found.
    environnement.insert(QStringLiteral("SYSTEMD_UNIT_PATH"), dossier.path() + u':');
    verification.setProcessEnvironment(environnement);
    verification.start(analyse, {QStringLiteral("verify"), unite});
    // Bounded at 30 seconds so a hung tool fails the test instead of blocking it.
    ASSERT_TRUE(verification.waitForFinished(30000)) << "systemd-analyze did not answer";
    const QString erreurs = QString::fromUtf8(verification.readAllStandardError());
    EXPECT_EQ(verification.exitCode(), 0) << erreurs.toStdString();
    // Warnings go to standard error without changing the exit code, so both the exit code and the
    // error output are checked.
    EXPECT_TRUE(erreurs.trimmed().isEmpty()) << erreurs.toStdString();
}

}  // namespace
