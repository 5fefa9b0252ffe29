// The relay's settings and installation attacked from outside and from the
// machine: security settings kept across restarts, hostile settings files,
// hostile names in the journal written to the terminal, and the service's
// password kept off the command line and out of world-readable files.

#include "EssaiOutilsReseau.h"
#include "UniteSystemdEssai.h"

#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSecuriteInterdite = QStringLiteral(
    "version 1.0;NiveauSecurite:4;BOOLEAN:GererParInterdiction:1;BOOLEAN:FiltrageDesApplications:0;"
    "IP:127.0.0.50:127.0.0.60:ParametreSecuriteClientServeur_AdresseInderdite:ParametreSecuriteClientServeur_Aucune;");

// A settings file on ephemeral ports holding that security element.
QByteArray Reglages(const QString& securite, const QString& modeMachine = {}) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>\n"
                           " <ParametresConnexionServeur>\n  <ActivationUDP>false</ActivationUDP>\n"
                           "  <PortUDP>0</PortUDP>\n  <PortTCP>0</PortTCP>\n </ParametresConnexionServeur>\n"
                           " <PARAMETRESSECURITECLIENTSERVEUR>\n  <TOUSPARAMETRES>%1</TOUSPARAMETRES>\n%2"
                           " </PARAMETRESSECURITECLIENTSERVEUR>\n</ROOT>\n")
                .arg(securite, modeMachine.isEmpty() ? QString() : QStringLiteral("  <MODEMACHINE>%1</MODEMACHINE>\n").arg(modeMachine)))
        .toUtf8();
}

void Ecrire(const QString& chemin, const QByteArray& contenu) {
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(fichier.write(contenu), contenu.size());
}

QByteArray Lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

mode_t Mode(const QString& chemin) {
    struct stat etat {};
    return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? etat.st_mode & 07777 : mode_t(-1);
}

struct AttaqueReglages : EssaiOutilsReseau {
    // A raw link from that local address that sends nothing: cut by the
    // relay at once, or left open for the wait.
    bool Refuse(const QString& adresseLocale) {
        auto client = Client({QStringLiteral("--brut-hex"), QString(), QStringLiteral("--adresse-locale"), adresseLocale,
                              QStringLiteral("--attente"), QStringLiteral("1500")},
                             true, PortTcpRelais);
        QString sortie;
        EXPECT_EQ(Executer(*client, sortie), 0) << sortie.toStdString();
        return sortie.contains(QStringLiteral("brut coupé par le serveur"));
    }
    // A TCP port on which nothing listens.
    static QString PortSansServeur() {
        QTcpServer serveur;
        serveur.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        return QString::number(serveur.serverPort());
    }
};

// The administrator's security text survives starts and stops unchanged,
// and is applied each time.
TEST_F(AttaqueReglages, SecuritySettingsSurviveStopsAndStarts) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie()));
    DossierRelais = std::make_unique<TDossierRelais>();
    ASSERT_TRUE(DossierRelais->Pret());
    ASSERT_NO_FATAL_FAILURE(Ecrire(DossierRelais->FichierParametres(), Reglages(kSecuriteInterdite)));
    for (int demarrage = 1; demarrage <= 3; ++demarrage) {
        SCOPED_TRACE(demarrage);
        Relais = LancerRelais();
        ASSERT_NO_FATAL_FAILURE(AttendreEnService());
        EXPECT_TRUE(Refuse(QStringLiteral("127.0.0.55"))) << Relais->Tout().toStdString();
        if (demarrage == 1) {
            EXPECT_FALSE(Refuse(QStringLiteral("127.0.0.2")));
        }
        Relais->Arreter();
        EXPECT_EQ(Relais->Terminer(), 0) << Relais->Tout().toStdString();
        EXPECT_TRUE(DossierRelais->LireParametres().contains(u'>' + kSecuriteInterdite + u'<'))
            << DossierRelais->LireParametres().toStdString();
    }
}

// A settings file that cannot be used is set aside and said on standard
// error; the relay runs on its defaults and stops cleanly.
TEST_F(AttaqueReglages, HostileSettingsFilesAreSetAsideAndJournalled) {
    const QByteArray profond = "<ROOT>" + QByteArray("<a>").repeated(6000) + QByteArray("</a>").repeated(6000) + "</ROOT>";
    const struct {
        const char* Nom;
        QByteArray Contenu;
        qint64 Taille;  // made sparse to that size when not 0
    } cas[] = {
        {"6000 levels deep", profond, 0},
        {"truncated", Reglages(kSecuriteInterdite).left(200), 0},
        {"external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE ROOT [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<ROOT>&x;</ROOT>\n", 0},
        {"300 MB", QByteArray(), 300LL * 1024 * 1024},
    };
    const QString port = PortSansServeur();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        DossierRelais = std::make_unique<TDossierRelais>();
        ASSERT_TRUE(DossierRelais->Pret());
        ASSERT_NO_FATAL_FAILURE(Ecrire(DossierRelais->FichierParametres(), c.Contenu));
        if (c.Taille) {
            ASSERT_TRUE(QFile::resize(DossierRelais->FichierParametres(), c.Taille));
        }
        // No data server: the relay keeps trying, on its defaults.
        Relais = DossierRelais->Lancer({QStringLiteral("--terminal"), QStringLiteral("127.0.0.1"), port}, (kMotDePasseSPR + u'\n').toUtf8());
        EXPECT_TRUE(Relais->AttendreLigne(QStringLiteral("Fichier de paramètres illisible : .*mis de côté sous .*\\.bad$"))
                        .hasMatch())
            << Relais->Tout().toStdString();
        Relais->Arreter();
        EXPECT_EQ(Relais->Terminer(), 0) << Relais->Tout().toStdString();
        const QStringList aPart = QFileInfo(DossierRelais->FichierParametres())
                                      .dir()
                                      .entryList({QFileInfo(DossierRelais->FichierParametres()).fileName() + QStringLiteral(".*.bad")});
        ASSERT_EQ(aPart.size(), 1);
        EXPECT_EQ(QFileInfo(QFileInfo(DossierRelais->FichierParametres()).dir().filePath(aPart[0])).size(),
                  c.Taille ? c.Taille : c.Contenu.size());
        Relais.reset();
    }
}

// A host name holding a line break and escape sequences, journalled when
// its failed logins black-list it: on standard error its line break starts
// no more than an indented continuation line, its escape sequences escaped.
TEST_F(AttaqueReglages, HostileNamesNeverReachTheTerminalRaw) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie()));
    DossierRelais = std::make_unique<TDossierRelais>();
    ASSERT_TRUE(DossierRelais->Pret());
    // Black-listing by address and machine: the machine's name is journalled.
    ASSERT_NO_FATAL_FAILURE(Ecrire(
        DossierRelais->FichierParametres(),
        Reglages(QStringLiteral("version 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;"
                                "BOOLEAN:FiltrageDesApplications:0;"),
                 QStringLiteral("true"))));
    Relais = LancerRelais();
    ASSERT_NO_FATAL_FAILURE(AttendreEnService());
    const QString hostile = QStringLiteral("poste\n[categorie 9] faux\x1b[2J\x1b]0;t\x07");
    auto client = ClientRelais(Login(5, QStringLiteral("FAUX")) +
                               QStringList{QStringLiteral("--essais-login"), QStringLiteral("3"),
                                           QStringLiteral("--nom-machine"), hostile});
    QString sortie;
    Executer(*client, sortie);
    EXPECT_TRUE(Relais->AttendreLigne(u'^' + QRegularExpression::escape(QStringLiteral("  [categorie 9] faux\\x1B[2J")))
                    .hasMatch())
        << sortie.toStdString() << Relais->Tout().toStdString();
    Relais->Arreter();
    EXPECT_EQ(Relais->Terminer(), 0);
    for (const QString& ligne : Relais->Lignes()) {
        EXPECT_FALSE(ligne.startsWith(QStringLiteral("[categorie 9] faux"))) << ligne.toStdString();
        EXPECT_FALSE(ligne.contains(u'\x1b') || ligne.contains(u'\x07')) << ligne.toStdString();
    }
}

// Installed as root: the enciphered password is in a credential file only
// root reads, the unit refers to it, and the service started as the unit
// says has no secret on its command line.
TEST_F(AttaqueReglages, TheServicePasswordIsNeitherWorldReadableNorOnTheCommandLine) {
    if (::geteuid() != 0) GTEST_SKIP() << "installing a service needs root";
    ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie()));
    DossierRelais = std::make_unique<TDossierRelais>();
    ASSERT_TRUE(DossierRelais->Pret());
    QTemporaryDir systemd;
    ASSERT_TRUE(systemd.isValid());
    const QString unites = systemd.filePath(QStringLiteral("unites")), secrets = systemd.filePath(QStringLiteral("secrets"));
    const QString systemctl = systemd.filePath(QStringLiteral("systemctl"));
    ASSERT_NO_FATAL_FAILURE(Ecrire(systemctl, "#!/bin/sh\nexit 0\n"));
    ASSERT_TRUE(QFile::setPermissions(systemctl, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    TEnvironnement environnement;
    environnement.Definir("ORVO_UNITES_SYSTEMD", unites);
    environnement.Definir("ORVO_SECRETS_SYSTEMD", secrets);
    environnement.Definir("ORVO_SYSTEMCTL", systemctl);
    // Without systemd-creds: the password's own encipherment, as a plain credential.
    environnement.Definir("ORVO_SYSTEMD_CREDS", systemd.filePath(QStringLiteral("absent")));

    auto installation = DossierRelais->Lancer({QStringLiteral("-InstallerServiceNT"), QStringLiteral("127.0.0.1"), PortTcp},
                                              (kMotDePasseSPR + u'\n').toUtf8());
    ASSERT_EQ(installation->Terminer(), 0) << installation->Tout().toStdString();
    const QStringList fichiers = QDir(unites).entryList({QStringLiteral("*.service")});
    ASSERT_EQ(fichiers.size(), 1);
    const QString unite = QDir(unites).filePath(fichiers[0]);
    const QString texte = QString::fromUtf8(Lire(unite));
    const QString identifiant = fichiers[0].chopped(8);
    const QString credential = QDir(secrets).filePath(identifiant + QStringLiteral(".secret"));
    const QByteArray secret = Lire(credential);
    ASSERT_FALSE(secret.isEmpty());
    EXPECT_EQ(TCryptageInternet::CryptageStringService(QString::fromUtf8(secret), false), kMotDePasseSPR);
    EXPECT_EQ(Mode(unite), mode_t(0644));
    EXPECT_EQ(Mode(credential), mode_t(0600));
    EXPECT_FALSE(texte.contains(QString::fromUtf8(secret))) << texte.toStdString();

    // Started as the unit says, systemd handing over the credential.
    QString execStart, chargement;
    for (const QString& ligne : texte.split(u'\n')) {
        if (ligne.startsWith(QStringLiteral("ExecStart="))) execStart = ligne.mid(10);
        if (ligne.startsWith(QStringLiteral("LoadCredential="))) chargement = ligne.mid(15);
    }
    ASSERT_EQ(chargement, QStringLiteral("secret:") + credential);
    QStringList arguments = MotsSystemd(execStart);
    ASSERT_GE(arguments.size(), 2) << execStart.toStdString();
    const QString programme = arguments.takeFirst();
    QTemporaryDir credentials;
    ASSERT_TRUE(QFile::copy(credential, credentials.filePath(QStringLiteral("secret"))));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ORVO_REPERTOIRE_PROGRAMME"));
    env.insert(QStringLiteral("CREDENTIALS_DIRECTORY"), credentials.path());
    TProcessusEssai::TLancement lancement;
    lancement.Environnement = env;
    lancement.SortiesMelees = true;
    Relais = std::make_unique<TProcessusEssai>(programme, arguments, lancement);
    ASSERT_NO_FATAL_FAILURE(AttendreEnService());
    const QByteArray ligneDeCommande = Lire(QStringLiteral("/proc/%1/cmdline").arg(Relais->Pid()));
    ASSERT_FALSE(ligneDeCommande.isEmpty());
    EXPECT_FALSE(ligneDeCommande.contains(secret)) << ligneDeCommande.toStdString();
    EXPECT_FALSE(ligneDeCommande.contains(kMotDePasseSPR.toUtf8()));
    EXPECT_TRUE(ligneDeCommande.contains(QByteArray("-svc")));
    // Removal takes the credential with the unit.
    ArreterEtDesinstaller(identifiant, unite, credential);
}

}  // namespace
