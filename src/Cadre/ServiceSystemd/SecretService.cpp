/*
 * Enciphers the service's secret with systemd-creds, writes it into a file only its owner can
 * read, and reads it back at start from the credentials folder. ChiffrerSecretPourLaMachine pipes
 * the clear text to the command that CommandeSystemdCreds finds. EcrireSecret creates a temporary
 * file beside the target, writes all of it through ToutEcrire, syncs it and renames it over the
 * target. ResoudreParametreSecret turns an "@name" parameter into the trimmed content of that file
 * in $CREDENTIALS_DIRECTORY. The secrets folder and the command both come from the environment,
 * with fixed defaults.
 */
#include "Cadre/ServiceSystemd/SecretService.h"

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// An enciphered password is a few hundred bytes.
constexpr qint64 kTailleSecretMax = 4096;
// systemd-creds may wait for a TPM.
constexpr int kDelaiSystemdCredsMs = 30000;
// Its answer: the secret, a header, a key's seal and base64.
constexpr qint64 kTailleChiffreMax = 64 * 1024;

// Loops because write may take fewer bytes than asked, and retries when a signal interrupts it. A
// return of 0, or any error but EINTR, gives false, so a full disk ends the loop instead of
// spinning.
bool ToutEcrire(int fd, const QByteArray& octets) {
    qsizetype ecrit = 0;
    while (ecrit < octets.size()) {
        const ssize_t n = ::write(fd, octets.constData() + ecrit, size_t(octets.size() - ecrit));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        ecrit += n;
    }
    return true;
}

// A folder that already exists keeps its rights. mkpath also makes missing parents, but only the
// last folder is set to 0700 (owner read, write and search).
bool PreparerDossier(const QString& dossier) {
    if (QFileInfo(dossier).isDir()) return true;
    if (!QDir().mkpath(dossier)) return false;
    return QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

// Gives "@" followed by kNomSecretService, the form ResoudreParametreSecret replaces on the
// command line.
QString ReferenceSecretService() { return u'@' + QString::fromUtf16(kNomSecretService); }

QString DossierSecrets() {
    const QString valeur = qEnvironmentVariable("ORVO_SECRETS_SYSTEMD");
    return valeur.isEmpty() ? QStringLiteral("/etc/credstore") : valeur;
}

QString FichierSecret(const QString& identifiant) {
    return QDir(DossierSecrets()).filePath(identifiant + QStringLiteral(".secret"));
}

QString CommandeSystemdCreds() {
    const QString valeur = qEnvironmentVariable("ORVO_SYSTEMD_CREDS");
    // A variable naming no executable file gives empty rather than falling back to PATH, so the
    // caller treats the command as absent.
    if (!valeur.isEmpty()) return QFileInfo(valeur).isExecutable() ? valeur : QString();
    return QStandardPaths::findExecutable(QStringLiteral("systemd-creds"));
}

QByteArray ChiffrerSecretPourLaMachine(const QByteArray& clair, QString& raison) {
    const QString commande = CommandeSystemdCreds();
    if (commande.isEmpty()) {
        raison = QStringLiteral("commande absente");
        return {};
    }
    // The clear text goes through a pipe, never on a command line; the
    // default key choice takes the TPM as well as the host key where there is one.
    QProcess processus;
    // The two "-" make systemd-creds read the clear text from standard input and write the result
    // to standard output.
    processus.start(commande, {QStringLiteral("encrypt"), QStringLiteral("--name=") + QString::fromUtf16(kNomSecretService),
                               QStringLiteral("-"), QStringLiteral("-")});
    if (!processus.waitForStarted(kDelaiSystemdCredsMs)) {
        raison = processus.errorString();
        return {};
    }
    processus.write(clair);
    // Closing the write channel tells the command its input has ended; without it, waitForFinished
    // would wait out the whole delay.
    processus.closeWriteChannel();
    if (!processus.waitForFinished(kDelaiSystemdCredsMs)) {
        // After a timeout the process is killed and waited for again, so QProcess is not destroyed
        // while the child still runs.
        processus.kill();
        processus.waitForFinished(kDelaiSystemdCredsMs);
        raison = QStringLiteral("sans réponse");
        return {};
    }
    const QByteArray chiffre = processus.readAllStandardOutput();
    // A crash, a non-zero exit, blank output or output over 64 KiB all count as failure. The
    // reason is the first 512 bytes of standard error, or the exit code when that is empty.
    if (processus.exitStatus() != QProcess::NormalExit || processus.exitCode() != 0 || chiffre.trimmed().isEmpty() ||
        chiffre.size() > kTailleChiffreMax) {
        const QString erreur = QString::fromUtf8(processus.readAllStandardError().left(512)).trimmed();
        raison = erreur.isEmpty() ? QStringLiteral("échec, code %1").arg(processus.exitCode()) : erreur;
        return {};
    }
    return chiffre;
}

bool EcrireSecret(const QString& chemin, const QByteArray& octets) {
    if (!PreparerDossier(QFileInfo(chemin).absolutePath())) return false;
    // mkostemp replaces the six X with a unique suffix. The temporary file sits in the target's
    // folder, so the rename stays on one file system and replaces the target in one step.
    QByteArray temporaire = QFile::encodeName(chemin) + ".XXXXXX";
    // mkostemp creates the file with mode 0600, whatever the umask.
    const int fd = ::mkostemp(temporaire.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The fsync comes before the rename so that the renamed file already holds the bytes on disk,
    // not an empty file.
    const bool ecrit = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ToutEcrire(fd, octets) && ::fsync(fd) == 0;
    const bool ferme = ::close(fd) == 0;
    // A failed close also counts as failure. On any failure the temporary file is removed and the
    // target is left as it was.
    if (ecrit && ferme && std::rename(temporaire.constData(), QFile::encodeName(chemin).constData()) == 0) return true;
    ::unlink(temporaire.constData());
    return false;
}

// Example: "abc" comes back unchanged, while "@secret" reads the file "secret" in
// $CREDENTIALS_DIRECTORY.
QString ResoudreParametreSecret(const QString& parametre) {
    if (!parametre.startsWith(u'@')) return parametre;
    const QString nom = parametre.mid(1);
    const auto echec = [&nom](const QString& raison) {
        return Exception(Format(SecretService_RS_SecretIllisible_S.Texte(), {nom, raison}));
    };
    // Refusing "/", "." and ".." keeps the read to a file directly inside the credentials folder.
    if (nom.isEmpty() || nom.contains(u'/') || nom == QStringLiteral(".") || nom == QStringLiteral(".."))
        throw echec(QStringLiteral("nom invalide"));
    const QString dossier = qEnvironmentVariable("CREDENTIALS_DIRECTORY");
    if (dossier.isEmpty()) throw echec(QStringLiteral("CREDENTIALS_DIRECTORY absent"));
    QFile fichier(QDir(dossier).filePath(nom));
    if (!fichier.open(QIODevice::ReadOnly)) throw echec(fichier.errorString());
    // Reading one byte past the limit tells a 4096-byte secret from a longer one. The text is
    // decoded as UTF-8 and trimmed, which drops a trailing newline.
    const QByteArray octets = fichier.read(kTailleSecretMax + 1);
    if (octets.size() > kTailleSecretMax) throw echec(QStringLiteral("taille excessive"));
    return QString::fromUtf8(octets).trimmed();
}
