/*
 * Reads the mount table into a list of source, mount point and type, decoding the octal escapes of
 * each field. The mount holding a path is the longest mount point that prefixes it at a component
 * boundary. A mount is remote when its type, stripped of "fuse.", matches a fixed list. CheminReel
 * resolves the existing part of a path before it is looked up.
 */
#include "Objets/Outils/Montages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

// File systems reached through the network; FUSE ones appear as "fuse." and
// the name of the program that serves them.
constexpr std::array kTypesDistants{
    u"nfs",   u"nfs4",      u"cifs",   u"smb3", u"smbfs", u"ncpfs",  u"afs",  u"coda",     u"9p",
    u"ceph",  u"glusterfs", u"lustre", u"davfs", u"davfs2", u"sshfs", u"s3fs", u"curlftpfs", u"rclone",
};

// A field of the table: "\" and three octal digits stand for one byte.
QString Champ(const QByteArray& brut) {
    QByteArray octets;
    octets.reserve(brut.size());
    for (qsizetype i = 0; i < brut.size(); ++i) {
        // Example: "a\040b" gives "a b". A backslash not followed by three octal digits is kept as
        // it stands.
        if (brut.at(i) == '\\' && i + 3 < brut.size()) {
            const QByteArray chiffres = brut.mid(i + 1, 3);
            bool octal = chiffres.size() == 3;
            for (const char c : chiffres) octal = octal && c >= '0' && c <= '7';
            if (octal) {
                octets += char(chiffres.toInt(nullptr, 8));
                i += 3;
                continue;
            }
        }
        octets += brut.at(i);
    }
    // decodeName turns the bytes into text with the local file-name encoding.
    return QFile::decodeName(octets);
}

bool Contient(const QString& point, const QString& chemin) {
    if (point == u"/") return chemin.startsWith(u'/');
    // A prefix counts only at a component boundary: "/mnt/a" holds "/mnt/a/x" but not "/mnt/ab".
    return chemin.startsWith(point) && (chemin.size() == point.size() || chemin.at(point.size()) == u'/');
}

}  // namespace

bool TMontage::EstDistant() const {
    // Example: "fuse.sshfs" is compared as "sshfs". The comparison is exact and case-sensitive.
    const QString nom = Type.startsWith(u"fuse.") ? Type.mid(5) : Type;
    return std::any_of(kTypesDistants.begin(), kTypesDistants.end(),
                       [&](const char16_t* distant) { return nom == QStringView(distant); });
}

TTableMontages TTableMontages::Systeme() {
    QFile fichier(QStringLiteral("/proc/self/mounts"));
    // A file of the proc file system reports no size: read to its end.
    return fichier.open(QIODevice::ReadOnly) ? Analyser(fichier.readAll()) : TTableMontages();
}

TTableMontages TTableMontages::Analyser(const QByteArray& texte) {
    TTableMontages table;
    for (const QByteArray& ligne : texte.split('\n')) {
        // simplified() trims the line and turns each run of blanks into one space. A blank line
        // yields a single empty field and is skipped, and fields past the third, such as the
        // options, are ignored.
        const QList<QByteArray> champs = ligne.simplified().split(' ');
        if (champs.size() < 3) continue;
        table.Montages.append(TMontage{Champ(champs.at(0)), Champ(champs.at(1)), Champ(champs.at(2))});
    }
    return table;
}

TMontage TTableMontages::MontageDe(const QString& chemin) const {
    const TMontage* trouve = nullptr;
    for (const TMontage& montage : Montages)
        if (Contient(montage.Point, chemin) && (!trouve || montage.Point.size() >= trouve->Point.size()))
            trouve = &montage;
    return trouve ? *trouve : TMontage{QString(), QStringLiteral("/"), QString()};
}

QString CheminReel(const QString& chemin) {
    QString existant = QDir::cleanPath(QDir::current().absoluteFilePath(chemin));
    QString reste;
    // Example: with "/home/u" existing and "new" missing, "/home/u/new/f.txt" ends with existant
    // "/home/u" and reste "/new/f.txt".
    while (!QFileInfo::exists(existant) && existant != u"/") {
        const qsizetype separateur = existant.lastIndexOf(u'/');
        reste = existant.mid(separateur) + reste;
        existant = separateur > 0 ? existant.left(separateur) : QStringLiteral("/");
    }
    // canonicalFilePath is empty when resolving fails; the unresolved folder is then kept.
    const QString reel = QFileInfo(existant).canonicalFilePath();
    return QDir::cleanPath((reel.isEmpty() ? existant : reel) + reste);
}
