#pragma once
// The mount table: which file system holds a path, and whether that file
// system lies on another machine. Our counterpart of the drives of a path.

#include <QByteArray>
#include <QList>
#include <QString>

struct TMontage {
    QString Source;  // the device or the share
    QString Point;   // the mount point, absolute
    QString Type;    // the file-system type ("ext4", "nfs4", "fuse.sshfs"...)

    // A network file system: NFS, SMB/CIFS, SSHFS and the like.
    bool EstDistant() const;
};

class TTableMontages {
public:
    // The running system's table (/proc/self/mounts); empty when it cannot be read.
    static TTableMontages Systeme();
    // The text of a table: one mount a line, fields separated by blanks,
    // blanks inside a field written as octal escapes ("\040"). Lines with
    // fewer than three fields are skipped.
    static TTableMontages Analyser(const QByteArray& texte);

    // The mount holding an absolute path with its links resolved (see
    // CheminReel): the one with the longest mount point containing it, the
    // last mounted among equals. When none does (a chroot or a build root,
    // whose root is listed nowhere, or no /proc), the root as a local file
    // system: such a path is on a local fixed drive, never a remote one.
    TMontage MontageDe(const QString& chemin) const;

    QList<TMontage> Montages;
};

// The absolute path with its links resolved as far as it exists: the nearest
// existing folder is resolved and the rest of the path kept as written.
QString CheminReel(const QString& chemin);
