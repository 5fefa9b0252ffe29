/*
 * Tests the mount table and the drive helpers. TTableMontages parses mount-file text, and
 * MontageDe picks the entry whose mount point is the longest whole-component prefix of a path.
 * CheminReel resolves links so that this lookup sees the real path. TDisqueInfos and THvPartition
 * then give the status, readiness, drive type, remote flag and volume number for a path, checked
 * here inside temporary folders.
 */
#include "Objets/Outils/Disques.h"
#include "Objets/Outils/Montages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

TEST(Montages, APathBelongsToTheLongestMountPointHoldingIt) {
    // Lines give device, point, type and options. In a point, \040 stands for a space, and the
    // blank and incomplete lines do not stop the other entries from being read.
    const TTableMontages table = TTableMontages::Analyser(
        "/dev/vda / ext4 rw,relatime 0 0\n"
        "/dev/vdb /home ext4 rw 0 0\n"
        "//serveur/partage /mnt/partage cifs rw 0 0\n"
        "serveur:/export /mnt/nfs nfs4 rw 0 0\n"
        "moi@serveur:/ /mnt/ssh fuse.sshfs rw 0 0\n"
        "/dev/vdc /mnt/avec\\040blanc xfs rw 0 0\n"
        "tmpfs /mnt/pile tmpfs rw 0 0\n"
        "serveur:/pile /mnt/pile nfs rw 0 0\n"
        "\n"
        "incomplete line\n");
    // /homeless falls on / because points match whole path components, not string prefixes. cifs,
    // nfs, nfs4 and fuse.sshfs count as remote, while ext4, xfs and tmpfs count as local.
    const struct {
        const char* Chemin;
        const char* Point;
        bool Distant;
    } cas[] = {
        {"/", "/", false},
        {"/etc/passwd", "/", false},
        {"/home", "/home", false},
        {"/home/moi/base", "/home", false},
        {"/homeless", "/", false},
        {"/mnt/partage/bases/x.pro", "/mnt/partage", true},
        {"/mnt/nfs", "/mnt/nfs", true},
        {"/mnt/ssh/x", "/mnt/ssh", true},
        {"/mnt/avec blanc/x", "/mnt/avec blanc", false},
        {"/mnt/pile/x", "/mnt/pile", true},  // the last mounted hides the one below
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Chemin);
        const TMontage montage = table.MontageDe(QString::fromUtf8(c.Chemin));
        EXPECT_EQ(montage.Point, QString::fromUtf8(c.Point));
        EXPECT_EQ(montage.EstDistant(), c.Distant);
    }
    // A path no entry covers (a chroot's root is listed nowhere; no table
    // without /proc) lies on the root, a local file system.
    for (const char* texte : {"", "serveur:/export /mnt/nfs nfs4 rw 0 0\n"}) {
        SCOPED_TRACE(texte);
        const TMontage racine = TTableMontages::Analyser(texte).MontageDe(QStringLiteral("/x"));
        EXPECT_EQ(racine.Point, QStringLiteral("/"));
        EXPECT_FALSE(racine.EstDistant());
    }
}

TEST(Montages, RealPathsResolveLinksAsFarAsThePathExists) {
    QTemporaryDir dossier;
    const QString reel = QFileInfo(dossier.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(reel).mkdir(QStringLiteral("cible")));
    ASSERT_TRUE(QFile::link(reel + QStringLiteral("/cible"), reel + QStringLiteral("/lien")));
    // Links are resolved for the part of the path that exists, and the missing tail is appended as
    // written.
    EXPECT_EQ(CheminReel(reel + QStringLiteral("/lien/pas/encore")), reel + QStringLiteral("/cible/pas/encore"));
    EXPECT_EQ(CheminReel(reel + QStringLiteral("/lien/../cible/./x")), reel + QStringLiteral("/cible/x"));
}

struct Disques : ::testing::Test {
    QTemporaryDir Dossier;
    QString Chemin(const char* nom) const { return Dossier.filePath(QString::fromLatin1(nom)); }
};

// A folder holding a file gives DS_DiskHasFiles, and an empty one gives DS_FileNotFound yet is
// ready. A missing path, or a file where a folder is expected, gives DS_PathNotFound and is not
// ready.
TEST_F(Disques, TheStatusOfADriveComesFromListingItsRoot) {
    ASSERT_TRUE(QDir().mkpath(Chemin("plein")));
    ASSERT_TRUE(QDir().mkpath(Chemin("vide")));
    QFile fichier(Chemin("plein/f"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();

    const struct {
        QString Lecteur;
        EDiskStatus Statut;
        bool Pret;
        int Erreur;  // the failure the message tells, 0 for none
    } cas[] = {
        {Chemin("plein"), DS_DiskHasFiles, true, 0},
        {Chemin("vide"), DS_FileNotFound, true, ENOENT},
        {Chemin("absent"), DS_PathNotFound, false, ENOENT},
        {Chemin("plein/f"), DS_PathNotFound, false, ENOTDIR},
        {QString(), DS_PathNotFound, false, ENOENT},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Lecteur.toStdString());
        QString message = QStringLiteral("ancien");
        EXPECT_EQ(TDisqueInfos::GetStatutDisque(c.Lecteur, &message, true), c.Statut);
        // The message is the system error text followed, in parentheses, by the drive with '/'
        // appended, so an empty drive shows " (/)". On success the message is cleared.
        EXPECT_EQ(message, c.Erreur == 0 ? QString()
                                         : QString::fromLocal8Bit(std::strerror(c.Erreur)) + QStringLiteral(" (") +
                                               c.Lecteur + QStringLiteral("/)"));
        EXPECT_EQ(TDisqueInfos::LeDisqueEstPret(c.Lecteur, nullptr, true), c.Pret);
    }
    EXPECT_EQ(MessageStatutDisque(DS_UnKnown), QStringLiteral("Le disque est dans un état indéterminé."));
    EXPECT_EQ(MessageStatutDisque(DS_PathNotFound), QString());
}

TEST_F(Disques, AnUnreadableRootIsUnaccessible) {
    // A process running as root would list the folder whatever its permissions, so the expected
    // status would not hold.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    ASSERT_TRUE(QDir().mkpath(Chemin("ferme")));
    QFile::setPermissions(Chemin("ferme"), QFileDevice::WriteOwner);
    EXPECT_EQ(TDisqueInfos::GetStatutDisque(Chemin("ferme"), nullptr, true), DS_DiskIsUnAccessible);
    EXPECT_FALSE(TDisqueInfos::LeDisqueEstPret(Chemin("ferme"), nullptr, true));
    // Read and execute rights are restored so that the temporary folder can be removed.
    QFile::setPermissions(Chemin("ferme"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(Disques, ALocalFolderLiesOnAFixedDrive) {
    const QString chemin = Chemin("pas/encore/cree.pro");
    // The path does not exist yet, and its drive is the mount point of the real temporary folder,
    // with a trailing '/'.
    const TDisqueInfos disque(chemin);
    const TMontage montage = TTableMontages::Systeme().MontageDe(CheminReel(Dossier.path()));
    EXPECT_EQ(disque.Lecteur(), montage.Point.endsWith(u'/') ? montage.Point : montage.Point + u'/');
    EXPECT_EQ(disque.GetTypeDisque(), TD_Fixe);
    EXPECT_TRUE(disque.LeDisqueEstPret());
    EXPECT_EQ(TDisqueInfos::GetTypeDisque(chemin, false), TD_Fixe);
    EXPECT_EQ(TDisqueInfos::GetTypeDisque(chemin, true), TD_SansRacine);

    EXPECT_FALSE(THvPartition::EstDisqueDistant(chemin));
    // The volume number is nonzero and is the same for the uncreated file as for its folder.
    EXPECT_NE(THvPartition::GetVolumeInformation(chemin), 0u);
    EXPECT_EQ(THvPartition::GetVolumeInformation(chemin), THvPartition::GetVolumeInformation(Dossier.path()));

    // An empty path is not remote, has volume 0 and has no drive.
    EXPECT_FALSE(THvPartition::EstDisqueDistant(QString()));
    EXPECT_EQ(THvPartition::GetVolumeInformation(QString()), 0u);
    EXPECT_EQ(TDisqueInfos::LecteurDe(QString()), QString());
}

}  // namespace
