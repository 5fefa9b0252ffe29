// The service's secret taken to another machine: installed as root with the
// real systemd-creds (each machine's host key in a folder of the test's own),
// the credential file is enciphered under the machine's key, handed over
// deciphered by systemd, and useless with another machine's key.

#include "EssaiOutilsReseau.h"
#include "UniteSystemdEssai.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

struct AttaqueSecretService : EssaiOutilsReseau {
    QTemporaryDir Systemd;
    QString Creds = QStandardPaths::findExecutable(QStringLiteral("systemd-creds"));

    QString Cle(int machine) const { return Systemd.filePath(QStringLiteral("cle-%1").arg(machine)); }
    // systemd-creds run under that machine's key; its standard output, empty on failure.
    QByteArray SystemdCreds(int machine, const QStringList& arguments) const {
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("SYSTEMD_CREDENTIAL_SECRET"), Cle(machine));
        QProcess processus;
        processus.setProcessEnvironment(environnement);
        processus.start(Creds, arguments);
        processus.closeWriteChannel();
        if (!processus.waitForFinished(TProcessusEssai::kAttenteMax)) {
            processus.kill();
            processus.waitForFinished();
            return {};
        }
        const bool reussi = processus.exitStatus() == QProcess::NormalExit && processus.exitCode() == 0;
        return reussi ? processus.readAllStandardOutput() : QByteArray();
    }
    // Whether the password's own encipherment, whose key every installation
    // shares, reads the password out of those bytes.
    static bool DonneLeMotDePasse(const QByteArray& octets) {
        try {
            return TCryptageInternet::CryptageStringService(QString::fromUtf8(octets).trimmed(), false) == kMotDePasseSPR;
        } catch (const std::exception&) {
            return false;
        }
    }
    // What systemd hands the service: the credential deciphered.
    QByteArray Dechiffrer(int machine, const QString& fichier) const {
        return SystemdCreds(machine, {QStringLiteral("decrypt"), QStringLiteral("--name=secret"), fichier, QStringLiteral("-")});
    }
};

TEST_F(AttaqueSecretService, TheCredentialFileIsUselessOnAnotherMachine) {
    if (::geteuid() != 0) GTEST_SKIP() << "installing a service needs root";
    if (Creds.isEmpty()) GTEST_SKIP() << "systemd-creds absent";
    ASSERT_TRUE(Systemd.isValid());
    if (SystemdCreds(0, {QStringLiteral("encrypt"), QStringLiteral("--name=secret"), QStringLiteral("/dev/null"),
                         QStringLiteral("-")})
            .isEmpty())
        GTEST_SKIP() << "systemd-creds unusable here";
    ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie()));
    DossierRelais = std::make_unique<TDossierRelais>();
    ASSERT_TRUE(DossierRelais->Pret());
    const QString unites = Systemd.filePath(QStringLiteral("unites")), secrets = Systemd.filePath(QStringLiteral("secrets"));
    const QString systemctl = Systemd.filePath(QStringLiteral("systemctl"));
    {
        QFile fichier(systemctl);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("#!/bin/sh\nexit 0\n");
    }
    ASSERT_TRUE(QFile::setPermissions(systemctl, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    TEnvironnement environnement;
    environnement.Definir("ORVO_UNITES_SYSTEMD", unites);
    environnement.Definir("ORVO_SECRETS_SYSTEMD", secrets);
    environnement.Definir("ORVO_SYSTEMCTL", systemctl);
    environnement.Definir("ORVO_SYSTEMD_CREDS", Creds);

    // One password installed on two machines.
    QByteArray fichiers[2];
    QString unite, texte, credential, identifiant;
    for (int machine = 0; machine < 2; ++machine) {
        SCOPED_TRACE(machine);
        environnement.Definir("SYSTEMD_CREDENTIAL_SECRET", Cle(machine));
        auto installation = DossierRelais->Lancer({QStringLiteral("-InstallerServiceNT"), QStringLiteral("127.0.0.1"), PortTcp},
                                                  (kMotDePasseSPR + u'\n').toUtf8());
        ASSERT_EQ(installation->Terminer(), 0) << installation->Tout().toStdString();
        const QStringList noms = QDir(unites).entryList({QStringLiteral("*.service")});
        ASSERT_EQ(noms.size(), 1);
        unite = QDir(unites).filePath(noms[0]);
        identifiant = noms[0].chopped(8);
        credential = QDir(secrets).filePath(identifiant + QStringLiteral(".secret"));
        QFile fichier(credential);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        fichiers[machine] = fichier.readAll();
        QFile fichierUnite(unite);
        ASSERT_TRUE(fichierUnite.open(QIODevice::ReadOnly));
        texte = QString::fromUtf8(fichierUnite.readAll());
        EXPECT_EQ(ValeurDansUnite(texte, QStringLiteral("LoadCredentialEncrypted")), QStringLiteral("secret:") + credential)
            << texte.toStdString();
        EXPECT_TRUE(ValeurDansUnite(texte, QStringLiteral("LoadCredential")).isNull()) << texte.toStdString();
        EXPECT_GE(ValeurDansUnite(texte, QStringLiteral("LimitNOFILE")).toInt(), 65536) << texte.toStdString();
        // Not the password's own encipherment, which every installation shares.
        EXPECT_FALSE(DonneLeMotDePasse(fichiers[machine]));
    }
    EXPECT_NE(fichiers[0], fichiers[1]);
    // The second machine's file, read with the first machine's key.
    EXPECT_TRUE(Dechiffrer(0, credential).isEmpty());

    // Started as the unit says, systemd handing over the credential deciphered.
    const QByteArray secret = Dechiffrer(1, credential);
    ASSERT_FALSE(secret.isEmpty());
    EXPECT_TRUE(DonneLeMotDePasse(secret));
    QTemporaryDir credentials;
    {
        QFile fichier(credentials.filePath(QStringLiteral("secret")));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(secret);
    }
    QStringList arguments = MotsSystemd(ValeurDansUnite(texte, QStringLiteral("ExecStart")));
    ASSERT_GE(arguments.size(), 2) << texte.toStdString();
    const QString programme = arguments.takeFirst();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ORVO_REPERTOIRE_PROGRAMME"));
    env.insert(QStringLiteral("CREDENTIALS_DIRECTORY"), credentials.path());
    TProcessusEssai::TLancement lancement;
    lancement.Environnement = env;
    lancement.SortiesMelees = true;
    Relais = std::make_unique<TProcessusEssai>(programme, arguments, lancement);
    ASSERT_NO_FATAL_FAILURE(AttendreEnService());
    ArreterEtDesinstaller(identifiant, unite, credential);
}

}  // namespace
