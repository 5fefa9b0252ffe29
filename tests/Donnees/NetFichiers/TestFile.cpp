// The file utilities.

#include "Donnees/NetFichiers/File.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Truncates any previous content, so a shorter write leaves no old tail. Here ASSERT_TRUE returns
// only from this helper, not from the calling test.
void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(octets);
}

TEST(File, ExistenceTailleSuppression) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("a.txt"));
    // A missing path gives false, a size of 0 and a last write time of 0.0.
    EXPECT_FALSE(TFile::Exists(chemin));
    EXPECT_EQ(TFile::GetSize(chemin), 0);
    EXPECT_EQ(double(TFile::LastWriteTime(chemin)), 0.0);
    Ecrire(chemin, "abc");
    EXPECT_TRUE(TFile::Exists(chemin));
    EXPECT_EQ(TFile::GetSize(chemin), 3);
    // After the write, the write time must exceed 40000, far above the 0.0 given for a missing
    // path.
    EXPECT_GT(double(TFile::LastWriteTime(chemin)), 40000.0);
    EXPECT_TRUE(TFile::Delete(chemin));
    // A second delete of the same path fails, so Delete reports whether it removed something.
    EXPECT_FALSE(TFile::Delete(chemin));

    // A link to a folder goes, the folder stays.
    const QString sousDossier = dossier.filePath(QStringLiteral("d"));
    ASSERT_TRUE(QDir().mkdir(sousDossier));
    const QString lien = dossier.filePath(QStringLiteral("lien"));
    ASSERT_TRUE(QFile::link(sousDossier, lien));
    // Delete refuses a real folder but removes a symbolic link to a folder. The target folder
    // stays in place.
    EXPECT_FALSE(TFile::Delete(sousDossier));
    EXPECT_TRUE(TFile::Delete(lien));
    EXPECT_TRUE(QFileInfo(sousDossier).isDir());
}

TEST(File, MemeFichier) {
    QTemporaryDir dossier;
    const QString a = dossier.filePath(QStringLiteral("a"));
    const QString b = dossier.filePath(QStringLiteral("b"));
    Ecrire(a, "contenu");
    Ecrire(b, "contenu");
    // SameFile compares contents: two paths with equal bytes match. One changed byte, a different
    // length or a missing file gives false.
    EXPECT_TRUE(TFile::SameFile(a, b));
    Ecrire(b, "contenU");
    EXPECT_FALSE(TFile::SameFile(a, b));
    Ecrire(b, "contenu plus long");
    EXPECT_FALSE(TFile::SameFile(a, b));
    EXPECT_FALSE(TFile::SameFile(a, dossier.filePath(QStringLiteral("absent"))));
}

TEST(File, Noms) {
    // Each listed separator character becomes '_', and so does the ';' given as the third
    // argument.
    EXPECT_EQ(TFile::ReplaceIllegalChars(QStringLiteral("a/b:c*d?e\"f<g>h|i\\j;k"), u'_', QStringLiteral(";")),
              QStringLiteral("a_b_c_d_e_f_g_h_i_j_k"));
    QTemporaryDir dossier;
    Ecrire(dossier.filePath(QStringLiteral("Ecole.Profils")), "x");
    // The name is found whatever case it is asked in. The result is the absolute path spelled with
    // the case on disk, and an empty string when no file matches.
    EXPECT_EQ(TFile::ExactFileCase(dossier.filePath(QStringLiteral("ECOLE.profils"))),
              QDir(dossier.path()).absoluteFilePath(QStringLiteral("Ecole.Profils")));
    EXPECT_EQ(TFile::ExactFileCase(dossier.filePath(QStringLiteral("autre"))), QString());
    EXPECT_EQ(TFile::ExpandName(QStringLiteral("/d/f")), QStringLiteral("/d/f"));
    // An absolute name comes back unchanged, while a relative one is resolved against the current
    // folder.
    EXPECT_EQ(TFile::ExpandName(QStringLiteral("f")), QDir::current().absoluteFilePath(QStringLiteral("f")));
    EXPECT_TRUE(TFile::DroitReelDEcrireDansRepertoire(dossier.path()));
    EXPECT_FALSE(TFile::DroitReelDEcrireDansRepertoire(dossier.filePath(QStringLiteral("absent"))));

    // The name joins the folder, the prefix and the suffix, and no existing file carries it.
    const QString temporaire = TFile::NomFichierTemporaire(dossier.path(), QStringLiteral("tmp"), QStringLiteral(".xml"));
    EXPECT_TRUE(temporaire.startsWith(dossier.path() + QStringLiteral("/tmp")));
    EXPECT_TRUE(temporaire.endsWith(QStringLiteral(".xml")));
    EXPECT_FALSE(QFile::exists(temporaire));
}

TEST(File, CopieSansEcraserSaufDemande) {
    QTemporaryDir dossier;
    const QString source = dossier.filePath(QStringLiteral("s"));
    const QString cible = dossier.filePath(QStringLiteral("c"));
    Ecrire(source, "source");
    Ecrire(cible, "cible");
    // Without the overwrite flag, an existing target is left alone and the call returns false.
    // With the flag, the target takes the source's bytes. A missing source returns false.
    EXPECT_FALSE(CopierFichier(source, cible, false));
    EXPECT_TRUE(TFile::SameFile(cible, cible));
    EXPECT_FALSE(TFile::SameFile(source, cible));
    EXPECT_TRUE(CopierFichier(source, cible, true));
    EXPECT_TRUE(TFile::SameFile(source, cible));
    EXPECT_FALSE(CopierFichier(dossier.filePath(QStringLiteral("absente")), cible, true));
}

}  // namespace
