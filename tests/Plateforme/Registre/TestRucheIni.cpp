/*
 * Tests TRucheIni, a registry hive kept in one INI file. Each test gets a hive whose file lies two
 * folders deep in a fresh temporary folder. The tests check that a value written by one instance
 * is read by a second instance on the same file, with key and value names matched regardless of
 * case. They also check that deleting a key takes its subkeys with it, that a corrupt or oversized
 * file is reported and left byte for byte as it was, and that file and folder permissions turn
 * into AccesRefuse. Every failure is checked by both the step it stopped at (key or value) and its
 * code.
 */
#include "Plateforme/Registre/RucheIni.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

using TEtape = TResultatRegistre::TEtape;

// Members are initialized in declaration order, so Dossier must stay above Fichier and Fichier
// above Ruche. The hive is built before its file or folders exist.
struct RucheIni : ::testing::Test {
    QTemporaryDir Dossier;
    QString Fichier = Dossier.filePath(QStringLiteral("sous/dossier/registre.ini"));
    TRucheIni Ruche{Fichier};

    // A file that cannot be opened gives an empty array, so a missing file and an empty one
    // compare alike.
    QByteArray Contenu() const {
        QFile f(Fichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The folders are made first because the hive path is nested two levels deep. ASSERT_TRUE here
    // only leaves this helper, so the calling test goes on.
    void Remplacer(const QByteArray& texte) {
        QDir().mkpath(QFileInfo(Fichier).absolutePath());
        QFile f(Fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texte);
    }
};

void AttendreEchec(const TResultatRegistre& resultat, TEtape etape, qint32 code) {
    EXPECT_EQ(resultat.Echec, etape);
    EXPECT_EQ(resultat.Code, code);
}

TEST_F(RucheIni, ValuesRoundTripThroughTheFileAndAreSharedBetweenInstances) {
    TValeurRegistre valeur;
    // Nothing has been written yet, so the read fails at the key step, not the value step.
    AttendreEchec(Ruche.Lire(QStringLiteral("A"), QStringLiteral("v"), valeur), TEtape::Cle, CodesRegistre::Introuvable);

    const TValeurRegistre valeurs[] = {QStringLiteral("texte"), quint32(42), QStringList{QStringLiteral("x")}};
    for (const TValeurRegistre& v : valeurs) {
        ASSERT_TRUE(Ruche.Ecrire(QStringLiteral("Software\\Halvorne"), QStringLiteral("v"), v).Ok());
        // Another process's view of the same hive.
        TRucheIni autre(Fichier);
        // The second instance reads with different case in both the key and the value name, and
        // still finds the value just written.
        ASSERT_TRUE(autre.Lire(QStringLiteral("software\\halvorne"), QStringLiteral("V"), valeur).Ok());
        EXPECT_EQ(valeur, v);
    }

    // The key exists but the value does not, so the failure is at the Valeur step; a missing key
    // fails at the Cle step instead.
    AttendreEchec(Ruche.Lire(QStringLiteral("Software\\Halvorne"), QStringLiteral("absente"), valeur), TEtape::Valeur,
                  CodesRegistre::Introuvable);
    AttendreEchec(Ruche.Lire(QStringLiteral("Software\\Autre"), QStringLiteral("v"), valeur), TEtape::Cle,
                  CodesRegistre::Introuvable);
    // The value read before stays when a read fails.
    EXPECT_EQ(valeur, valeurs[2]);
    // Nothing but the hive is left in its folder (no lock, no temporary file).
    EXPECT_EQ(QDir(QFileInfo(Fichier).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("registre.ini")});
}

TEST_F(RucheIni, DeletingKeys) {
    ASSERT_TRUE(Ruche.Ecrire(QStringLiteral("A\\B\\C"), QStringLiteral("v"), quint32(1)).Ok());
    ASSERT_TRUE(Ruche.Ecrire(QStringLiteral("A"), QStringLiteral("v"), quint32(2)).Ok());

    EXPECT_TRUE(Ruche.Detruire(QStringLiteral("A\\B")).Ok());
    TValeurRegistre valeur;
    AttendreEchec(Ruche.Lire(QStringLiteral("A\\B\\C"), QStringLiteral("v"), valeur), TEtape::Cle,
                  CodesRegistre::Introuvable);
    EXPECT_TRUE(Ruche.Lire(QStringLiteral("A"), QStringLiteral("v"), valeur).Ok());

    // Deleting a key that is already gone is reported as Introuvable.
    AttendreEchec(Ruche.Detruire(QStringLiteral("A\\B")), TEtape::Cle, CodesRegistre::Introuvable);
    // The root key cannot be deleted: it is refused rather than emptying the hive.
    AttendreEchec(Ruche.Detruire(QStringLiteral("\\")), TEtape::Cle, CodesRegistre::AccesRefuse);
}

TEST_F(RucheIni, ACorruptHiveIsReportedAndNeverRewritten) {
    // The value announces a dword but holds no number, which is enough to mark the whole hive
    // corrupt.
    const QByteArray corrompu("[A]\nv=dword:pas un nombre\n");
    Remplacer(corrompu);
    TValeurRegistre valeur;
    AttendreEchec(Ruche.Lire(QStringLiteral("A"), QStringLiteral("v"), valeur), TEtape::Cle,
                  CodesRegistre::RucheCorrompue);
    AttendreEchec(Ruche.Ecrire(QStringLiteral("A"), QStringLiteral("w"), quint32(1)), TEtape::Cle,
                  CodesRegistre::RucheCorrompue);
    AttendreEchec(Ruche.Detruire(QStringLiteral("A")), TEtape::Cle, CodesRegistre::RucheCorrompue);
    // None of the three failed calls rewrote the file.
    EXPECT_EQ(Contenu(), corrompu);

    // One byte over kTailleMax is refused by size alone, even though every byte is a ';'.
    Remplacer(QByteArray(TRucheIni::kTailleMax + 1, ';'));
    AttendreEchec(Ruche.Lire(QStringLiteral("A"), QStringLiteral("v"), valeur), TEtape::Cle,
                  CodesRegistre::RucheCorrompue);
}

TEST_F(RucheIni, AHiveThatMayNotBeWrittenIsStillRead) {
    // Root is not bound by permission bits, so the refusals below would not happen.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    ASSERT_TRUE(Ruche.Ecrire(QStringLiteral("Software\\Halvorne\\Traces"), QStringLiteral("Reseau"), quint32(2)).Ok());
    const QByteArray avant = Contenu();
    const QString dossier = QFileInfo(Fichier).absolutePath();
    // With a read-only file in a folder that cannot be written, reads still work, and a write is
    // refused without touching the content.
    QFile::setPermissions(Fichier, QFileDevice::ReadOwner);
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    TValeurRegistre valeur;
    EXPECT_TRUE(Ruche.Lire(QStringLiteral("Software\\Halvorne\\Traces"), QStringLiteral("Reseau"), valeur).Ok());
    EXPECT_EQ(valeur, TValeurRegistre(quint32(2)));
    AttendreEchec(Ruche.Ecrire(QStringLiteral("Software\\Halvorne\\Traces"), QStringLiteral("Reseau"), quint32(3)),
                  TEtape::Cle, CodesRegistre::AccesRefuse);
    EXPECT_EQ(Contenu(), avant);

    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A file its owner may write but not read fails at the key step, even for a value known to be
    // there.
    QFile::setPermissions(Fichier, QFileDevice::WriteOwner);
    AttendreEchec(Ruche.Lire(QStringLiteral("Software\\Halvorne\\Traces"), QStringLiteral("Reseau"), valeur),
                  TEtape::Cle, CodesRegistre::AccesRefuse);
    QFile::setPermissions(Fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace
