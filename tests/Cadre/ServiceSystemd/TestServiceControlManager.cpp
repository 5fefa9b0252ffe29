// Installing, querying, listing and removing services into a temporary unit
// folder, with a systemctl that records its calls.

#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/ServiceSystemd/SecretService.h"
#include "Cadre/ServiceSystemd/ServiceControlManager.h"
#include "Cadre/ServiceSystemd/ServiceNTOrvo.h"
#include "Cadre/ServiceSystemd/UniteSystemd.h"
#include "Cadre/Utilitaires/Programme.h"
#include "Plateforme/Rtl/Exceptions.h"

#include "Cadre/Journaux/JournalSystemeEssai.h"
#include "VariableEssai.h"

#include "SystemdEssai.h"
#include "Restauration.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The shell's identity for one test, put back afterwards.
class ServiceControlManager : public ::testing::Test {
protected:
    void SetUp() override {
        // The arguments are reduced to a program path alone, so the service does not see -svc; the
        // command line is then read again before the test identity is set.
        TCmdLine::RemplacerParametresPlateforme(QStringList{QStringLiteral("/opt/RazideZEB")});
        Service().RelireLigneDeCommande();
        Definir(QStringLiteral("RazideZEB200ABCService"), QStringLiteral("Razide ZEB 200 ABC"), QStringLiteral("ZEB"));
    }
    // Clears the identity and the secret, then gives the real arguments back, because the service
    // is a single shared instance that later tests also use.
    void TearDown() override {
        Definir({}, {}, {});
        Service().SetSecret({});
        TCmdLine::RemplacerParametresPlateforme(std::nullopt);
        Service().RelireLigneDeCommande();
    }
    static TServiceNTOrvo& Service() { return TServiceNTOrvo::Instance(); }
    static void Definir(const QString& identifiant, const QString& titre, const QString& groupe) {
        Service().SetIdentifiant(identifiant);
        Service().SetTitre(titre);
        Service().SetGroupe(groupe);
        // An empty identifier also clears the description and the parameters, so Definir({}, {},
        // {}) resets all five fields.
        Service().SetDescription(identifiant.isEmpty() ? QString() : QStringLiteral("Service du Razide ZEB"));
        Service().SetParametresLigneDeCommande(identifiant.isEmpty() ? QString() : QStringLiteral("127.0.0.1 49500"));
    }

    // Built before SetUp runs, so every call in the test goes to the fake systemctl and
    // systemd-creds with a temporary unit folder; its destructor restores the environment
    // variables.
    TSystemdEssai FSystemd;
};

TEST_F(ServiceControlManager, InstallationEcritLUniteRechargeEtActive) {
    ASSERT_TRUE(TServiceControlManager::InstallerServiceNT(Service()));
    // Appels also empties the log, so later checks in the test see only newer calls.
    EXPECT_EQ(FSystemd.Appels(), (QStringList{QStringLiteral("daemon-reload"), QStringLiteral("enable RazideZEB200ABCService.service")}));
    const QString texte = QString::fromUtf8(LireFichier(FSystemd.Unite(QStringLiteral("RazideZEB200ABCService.service"))));
    // The parameters sit between the quoted program path and -svc.
    EXPECT_EQ(ValeurUnite(texte, QStringLiteral("ExecStart")),
              GuillemetsSystemd(CheminProgramme()) + QStringLiteral(" 127.0.0.1 49500 -svc"));
    EXPECT_EQ(DescriptionUnite(texte), QStringLiteral("Orvo - Razide ZEB 200 ABC"));
    // The group ZEB gets its own target unit next to the service, hence two files in the folder.
    EXPECT_TRUE(QFile::exists(FSystemd.Unite(QStringLiteral("ZEB.target"))));
    EXPECT_EQ(QDir(FSystemd.Unites).entryList(QDir::Files).size(), 2);  // nothing left half-written

    // A group present under another case is used as it is, not made again.
    Definir(QStringLiteral("Autre"), QStringLiteral("Autre"), QStringLiteral("zeb"));
    ASSERT_TRUE(TServiceControlManager::InstallerServiceNT(Service()));
    const QString autre = QString::fromUtf8(LireFichier(FSystemd.Unite(QStringLiteral("Autre.service"))));
    // The existing ZEB.target is expected to be matched regardless of case, so Autre joins it and
    // no zeb.target appears.
    EXPECT_EQ(ValeurUnite(autre, QStringLiteral("PartOf")), QStringLiteral("ZEB.target"));
    EXPECT_FALSE(QFile::exists(FSystemd.Unite(QStringLiteral("zeb.target"))));
}

// The service's secret never lies where a local user reads it: a file of
// mode 0600 from its creation (even under umask 0), enciphered under the
// machine's key, referred to by the unit; removed with the service.
TEST_F(ServiceControlManager, SecretLisibleParRootSeulEtChiffreParLaMachine) {
    const QString secret = QStringLiteral("0A1B2C3D4E5F");
    Service().SetSecret(secret);
    // With umask(0), the modes checked below can only come from the installer itself; the old mask
    // is put back right away, before an ASSERT could end the test early.
    const mode_t masque = ::umask(0);
    const bool installe = TServiceControlManager::InstallerServiceNT(Service());
    ::umask(masque);
    // The secret is cleared before the ASSERT, so a failed install does not leave it on the shared
    // instance.
    Service().SetSecret({});
    ASSERT_TRUE(installe);

    const QString unite = FSystemd.Unite(QStringLiteral("RazideZEB200ABCService.service"));
    const QString texte = QString::fromUtf8(LireFichier(unite));
    EXPECT_FALSE(texte.contains(secret));
    const auto mode = [](const QString& chemin) {
        struct stat etat {};
        // Masking with 07777 keeps the permission and special bits and drops the file-type bits;
        // mode_t(-1) marks a failed stat and matches no expected mode.
        return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? etat.st_mode & 07777 : mode_t(-1);
    };
    EXPECT_EQ(mode(unite), mode_t(0644));
    const QString fichier = FichierSecret(QStringLiteral("RazideZEB200ABCService"));
    EXPECT_EQ(QFileInfo(fichier).absolutePath(), QFileInfo(FSystemd.Secrets).absoluteFilePath());
    EXPECT_EQ(ValeurUnite(texte, QStringLiteral("LoadCredentialEncrypted")), QStringLiteral("secret:") + fichier);
    // With systemd-creds working, the unit refers to the file through LoadCredentialEncrypted
    // only, with no plain LoadCredential line.
    EXPECT_TRUE(ValeurUnite(texte, QStringLiteral("LoadCredential")).isEmpty());
    EXPECT_GE(ValeurUnite(texte, QStringLiteral("LimitNOFILE")).toInt(), 65536);
    EXPECT_EQ(ValeurUnite(texte, QStringLiteral("ExecStart")),
              GuillemetsSystemd(CheminProgramme()) + QStringLiteral(" 127.0.0.1 49500 \"@secret\" -svc"));
    // The clear secret went through systemd-creds' input, named as the unit's credential.
    EXPECT_EQ(LireFichier(FSystemd.JournalCreds), QByteArray("encrypt --name=secret - -\n"));
    // SecretDechiffre strips the fake's marker, so a match shows the file holds exactly what went
    // through systemd-creds' input.
    EXPECT_EQ(TSystemdEssai::SecretDechiffre(LireFichier(fichier)), secret.toUtf8());
    EXPECT_EQ(mode(fichier), mode_t(0600));
    EXPECT_EQ(mode(FSystemd.Secrets), mode_t(0700));
    // Hidden entries are listed too, so a leftover dot-file would make the list longer than the
    // single secret file.
    EXPECT_EQ(QDir(FSystemd.Secrets).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(fichier).fileName()});

    // The service reads it back, deciphered, from the folder systemd gives it alone.
    QTemporaryDir credentials;
    // Puts a file named after the credential in the folder that CREDENTIALS_DIRECTORY names;
    // ResoudreParametreSecret is expected to drop the trailing newline.
    EcrireFichier(credentials.filePath(QStringLiteral("secret")), secret.toUtf8() + '\n');
    qputenv("CREDENTIALS_DIRECTORY", QFile::encodeName(credentials.path()));
    EXPECT_EQ(ResoudreParametreSecret(QStringLiteral("@secret")), secret);
    EXPECT_EQ(ResoudreParametreSecret(secret), secret);  // the older command line, as it is
    // A missing name, a path that leaves the folder and an empty name must each throw.
    for (const char* reference : {"@absent", "@../secret", "@"})
        EXPECT_THROW(ResoudreParametreSecret(QString::fromLatin1(reference)), Exception) << reference;
    qunsetenv("CREDENTIALS_DIRECTORY");
    // Without CREDENTIALS_DIRECTORY, an @ reference cannot be resolved and must throw.
    EXPECT_THROW(ResoudreParametreSecret(QStringLiteral("@secret")), Exception);

    ASSERT_TRUE(TServiceControlManager::DesinstallerServiceNT(QStringLiteral("RazideZEB200ABCService")));
    // Uninstalling is expected to delete the secret file along with the unit.
    EXPECT_FALSE(QFile::exists(fichier));
}

// Without systemd-creds, or when it fails, the secret keeps its own
// encipherment, handed over as a plain credential, and the journal says why.
TEST_F(ServiceControlManager, SecretSansSystemdCredsDitDansLeJournal) {
    const struct {
        const char* Nom;
        // A pointer to the TSystemdEssai member that sets up this case's failure before
        // installing.
        void (TSystemdEssai::*Preparer)();
        QString Raison;
    } cas[] = {{"absent", &TSystemdEssai::CredsAbsent, QStringLiteral("commande absente")},
               {"en échec", &TSystemdEssai::CredsEnEchec, QStringLiteral("clé de la machine introuvable")}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A TSystemdEssai made inside the loop overrides the fixture's environment variables for
        // this case and restores them when the iteration ends.
        TSystemdEssai systemd;
        (systemd.*c.Preparer)();
        TJournalSystemeEnPlace journal;
        const QString secret = QStringLiteral("0A1B2C3D4E5F");
        Service().SetSecret(secret);
        const bool installe = TServiceControlManager::InstallerServiceNT(Service());
        Service().SetSecret({});
        ASSERT_TRUE(installe);
        const QString texte = QString::fromUtf8(LireFichier(systemd.Unite(QStringLiteral("RazideZEB200ABCService.service"))));
        const QString fichier = FichierSecret(QStringLiteral("RazideZEB200ABCService"));
        // The fallback refers to the file through LoadCredential, and the file holds the secret's
        // bytes as they were set on the service.
        EXPECT_EQ(ValeurUnite(texte, QStringLiteral("LoadCredential")), QStringLiteral("secret:") + fichier);
        EXPECT_TRUE(ValeurUnite(texte, QStringLiteral("LoadCredentialEncrypted")).isEmpty());
        EXPECT_EQ(LireFichier(fichier), secret.toUtf8());
        ASSERT_EQ(journal.Evenements().size(), 1);
        const TEvenementSysteme& evenement = journal.Evenements()[0];
        EXPECT_EQ(evenement.Priorite, TPrioriteSysteme::Avertissement);
        EXPECT_TRUE(evenement.Texte.contains(QStringLiteral("« RazideZEB200ABCService »"))) << evenement.Texte.toStdString();
        EXPECT_TRUE(evenement.Texte.contains(c.Raison)) << evenement.Texte.toStdString();
        // The warning names the service and its reason, but must never contain the secret.
        EXPECT_FALSE(evenement.Texte.contains(secret));
    }
}

// The real systemd-creds, each machine's host key in a folder of the test's
// own: the file one machine writes is unreadable with another's key, and two
// installations of one password write two different files.
TEST_F(ServiceControlManager, SecretIllisibleAvecLaCleDUneAutreMachine) {
    const QString creds = QStandardPaths::findExecutable(QStringLiteral("systemd-creds"));
    // The test needs the real tool and is skipped when it is not found on PATH.
    if (creds.isEmpty()) GTEST_SKIP() << "systemd-creds absent";
    QTemporaryDir cles;
    ASSERT_TRUE(cles.isValid());
    const TVariable commande("ORVO_SYSTEMD_CREDS", QFile::encodeName(creds));
    // Each machine number maps to its own host-key file in the temporary folder;
    // SYSTEMD_CREDENTIAL_SECRET is pointed at one of them.
    const auto cle = [&cles](int machine) { return QFile::encodeName(cles.filePath(QString::number(machine))); };
    const auto dechiffrer = [&creds](const QString& fichier) {
        QProcess processus;
        processus.start(creds, {QStringLiteral("decrypt"), QStringLiteral("--name=secret"), fichier, QStringLiteral("-")});
        // Waits up to 30 seconds; a crash or a nonzero exit code gives an empty array, which the
        // last check relies on.
        const bool lu = processus.waitForFinished(30000) && processus.exitStatus() == QProcess::NormalExit &&
                        processus.exitCode() == 0;
        return lu ? processus.readAllStandardOutput() : QByteArray();
    };
    {
        // A trial encryption under machine 0's key; if the tool cannot run in this environment,
        // the test is skipped with the reason instead of failing.
        const TVariable machine("SYSTEMD_CREDENTIAL_SECRET", cle(0));
        QString raison;
        if (ChiffrerSecretPourLaMachine("essai", raison).isEmpty())
            GTEST_SKIP() << "systemd-creds inutilisable ici : " << raison.toStdString();
    }
    const QByteArray secret = "0A1B2C3D4E5F";
    const QString fichier = FichierSecret(QStringLiteral("RazideZEB200ABCService"));
    Service().SetSecret(QString::fromLatin1(secret));
    QByteArray fichiers[2];
    // Installs the same password twice, each time under a different machine's key, and checks that
    // each file decrypts under the key that wrote it.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TVariable machine("SYSTEMD_CREDENTIAL_SECRET", cle(i));
        ASSERT_TRUE(TServiceControlManager::InstallerServiceNT(Service()));
        fichiers[i] = LireFichier(fichier);
        const QString texte = QString::fromUtf8(LireFichier(FSystemd.Unite(QStringLiteral("RazideZEB200ABCService.service"))));
        EXPECT_EQ(ValeurUnite(texte, QStringLiteral("LoadCredentialEncrypted")), QStringLiteral("secret:") + fichier);
        EXPECT_FALSE(fichiers[i].contains(secret));
        EXPECT_EQ(dechiffrer(fichier), secret);
    }
    Service().SetSecret({});
    // The same password must give two different files.
    EXPECT_NE(fichiers[0], fichiers[1]);
    // The second machine's file, read with the first machine's key.
    const TVariable premiere("SYSTEMD_CREDENTIAL_SECRET", cle(0));
    // The file on disk is the second installation's, so decrypting it with key 0 must fail.
    EXPECT_TRUE(dechiffrer(fichier).isEmpty());
}

TEST_F(ServiceControlManager, InstallationRefusee) {
    // Parameters that would add a line to the unit: nothing written, systemd not called.
    Service().SetParametresLigneDeCommande(QStringLiteral("x\nExecStartPre=/bin/rm -rf /"));
    QString erreur;
    EXPECT_FALSE(TServiceControlManager::InstallerServiceNT(Service(), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_TRUE(QDir(FSystemd.Unites).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(FSystemd.Appels().isEmpty());

    // Running as a service.
    Definir(QStringLiteral("RazideZEB200ABCService"), QStringLiteral("T"), {});
    // With -svc added, the instance sees itself as running as a service, and installing is then
    // expected to be refused.
    TCmdLine::RemplacerParametresPlateforme(QStringList{QStringLiteral("/opt/RazideZEB"), QStringLiteral("-svc")});
    Service().RelireLigneDeCommande();
    EXPECT_FALSE(TServiceControlManager::InstallerServiceNT(Service()));
    EXPECT_TRUE(QDir(FSystemd.Unites).entryList(QDir::Files).isEmpty());
}

TEST_F(ServiceControlManager, EtatsDuService) {
    EXPECT_EQ(TServiceControlManager::EtatDuServiceNT(QStringLiteral("RazideZEB200ABCService")), ESN_NonInstalle);
    EXPECT_FALSE(TServiceControlManager::ServiceNTEstInstalle(QStringLiteral("RazideZEB200ABCService")));
    ASSERT_TRUE(TServiceControlManager::InstallerServiceNT(Service()));
    const struct {
        QByteArray Texte;
        TypeEtatServiceNT Etat;
    } cas[] = {{"active", ESN_Demarre},       {"activating", ESN_Demarrage}, {"deactivating", ESN_Arret},
               {"reloading", ESN_Redemarrage}, {"inactive", ESN_Arrete},      {"failed", ESN_Arrete}};
    for (const auto& c : cas) {
        // Each pass makes the fake systemctl answer is-active with one state; inactive and failed
        // both map to ESN_Arrete.
        FSystemd.DefinirEtat(c.Texte);
        EXPECT_EQ(TServiceControlManager::EtatDuServiceNT(QStringLiteral("RazideZEB200ABCService")), c.Etat)
            << c.Texte.constData();
    }
    // Empties the log of the is-active calls so the next check sees only what the invalid names
    // caused.
    FSystemd.Appels();
    // A name that is no unit name is never passed on.
    EXPECT_EQ(TServiceControlManager::EtatDuServiceNT(QStringLiteral("../x")), ESN_NonInstalle);
    EXPECT_FALSE(TServiceControlManager::StopperServiceNT(QStringLiteral("a b")));
    EXPECT_TRUE(FSystemd.Appels().isEmpty());
}

TEST_F(ServiceControlManager, ListeEtSuppressionSelonCritere) {
    ASSERT_TRUE(TServiceControlManager::InstallerServiceNT(Service()));
    Definir(QStringLiteral("Autre"), QStringLiteral("Autre produit"), {});
    ASSERT_TRUE(TServiceControlManager::InstallerServiceNT(Service()));
    // A unit whose description starts with "Orvo-" without " - " is not one of the program's own
    // and must not be listed.
    EcrireFichier(FSystemd.Unite(QStringLiteral("etranger.service")), "[Unit]\nDescription=Orvo-sans blanc\n");

    QStringList noms;
    QStringList titres;
    EXPECT_TRUE(TServiceControlManager::ChercherServicesOrvo(noms, titres));
    EXPECT_EQ(noms, (QStringList{QStringLiteral("Autre"), QStringLiteral("RazideZEB200ABCService")}));
    // Names and titles come back in matching order, so the i-th title belongs to the i-th name.
    EXPECT_EQ(titres, (QStringList{QStringLiteral("Orvo - Autre produit"), QStringLiteral("Orvo - Razide ZEB 200 ABC")}));
    noms.clear();
    titres.clear();
    // The program path is given in upper case, so matching on it is expected to ignore case; the
    // Razide criterion leaves only one service.
    EXPECT_TRUE(TServiceControlManager::ChercherServicesOrvo(noms, titres, CheminProgramme().toUpper(), QStringLiteral("Razide")));
    EXPECT_EQ(noms, QStringList{QStringLiteral("RazideZEB200ABCService")});
    EXPECT_FALSE(TServiceControlManager::IlExisteUnServiceOrvo({}, QStringLiteral("/ailleurs/prog")));

    FSystemd.Appels();
    QString rapport;
    // Only the matching service goes; the report names it by its title, and the calls are disable
    // first, then daemon-reload.
    TServiceControlManager::DesinstallerServicesOrvo(QStringLiteral("Razide"), rapport);
    EXPECT_EQ(rapport, QStringLiteral("Le service Orvo - Razide ZEB 200 ABC a été supprimé, il n'est plus enregistré comme "
                                      "service système ..."));
    EXPECT_EQ(FSystemd.Appels(), (QStringList{QStringLiteral("disable RazideZEB200ABCService.service"),
                                              QStringLiteral("daemon-reload")}));
    EXPECT_FALSE(QFile::exists(FSystemd.Unite(QStringLiteral("RazideZEB200ABCService.service"))));
    EXPECT_TRUE(QFile::exists(FSystemd.Unite(QStringLiteral("Autre.service"))));

    TServiceControlManager::DesinstallerServicesOrvo(QStringLiteral("Personne"), rapport);
    // Nothing matches, so the report is expected to be empty.
    EXPECT_TRUE(rapport.isEmpty());
    // Uninstalling a service that is already gone returns false.
    EXPECT_FALSE(TServiceControlManager::DesinstallerServiceNT(QStringLiteral("RazideZEB200ABCService")));
}

TEST(ServiceNTOrvo, SwitchDeServiceDansToutesLesCasses) {
    const struct {
        QStringList Parametres;
        bool Service;
    } cas[] = {
        {{QStringLiteral("-svc")}, true},
        {{QStringLiteral("/SVC")}, true},
        {{QStringLiteral("a"), QStringLiteral("-Svc")}, true},
        {{QStringLiteral("svc")}, false},
        {{QStringLiteral("--svc")}, false},
        {{QStringLiteral("-svcx")}, false},
        {{QStringLiteral("--"), QStringLiteral("-svc")}, false},
        {{QStringLiteral("-"), QStringLiteral("/")}, false},
        {{QStringLiteral("h"), QStringLiteral("49500"), QStringLiteral("@secret"), QStringLiteral("-svc")}, true},
        {{}, false},
    };
    // TRestauration runs the lambda when the scope ends, giving the real arguments back even if a
    // check fails.
    const TRestauration parametres([] {
        TCmdLine::RemplacerParametresPlateforme(std::nullopt);
        TServiceNTOrvo::Instance().RelireLigneDeCommande();
    });
    for (const auto& c : cas) {
        // The program path comes first, where argv[0] would be.
        const QStringList parametres = QStringList{QStringLiteral("/opt/RazideZEB")} + c.Parametres;
        TCmdLine::RemplacerParametresPlateforme(parametres);
        // Only one - or / followed by svc, in any case, counts; a double dash, an extra letter, a
        // bare word or anything after "--" does not.
        EXPECT_EQ(TServiceNTOrvo::TrouverSwitch(QStringLiteral("svc")), c.Service) << c.Parametres.join(u' ').toStdString();
        // The one reading: the shell's and a mode choice's.
        EXPECT_EQ(TServiceNTOrvo::ServiceDemande(parametres), c.Service) << c.Parametres.join(u' ').toStdString();
        TServiceNTOrvo::Instance().RelireLigneDeCommande();
        // EstLance must agree with the parsed switch only after RelireLigneDeCommande has read the
        // new arguments.
        EXPECT_EQ(TServiceNTOrvo::Instance().EstLance(), c.Service) << c.Parametres.join(u' ').toStdString();
    }
}

}  // namespace
