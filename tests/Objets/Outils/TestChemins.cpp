/*
 * Exercises TPath's path helpers with table-driven cases: joining a folder and a name, optionally
 * expanded to an absolute clean path; testing existence through symbolic links; replacing %NAME%
 * references with environment values; and finding the temporary folder. The environment tests set
 * variables and restore them around their calls, so they change process-wide state while they run.
 */
#include "Objets/Outils/Chemins.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A single separator joins the parts even when the folder already ends with one. An absolute name
// discards the folder, and an empty name still leaves the trailing separator. With Etendre, the
// result is made absolute against the current directory and cleaned, so "/a/b/../c" plus "./x"
// gives "/a/c/x", and two empty parts give a null string.
TEST(Chemins, Make) {
    const QString courant = QDir::currentPath();
    const struct {
        const char *Dossier, *Nom;
        bool Etendre;
        QString Attendu;
    } cas[] = {
        {"/data", "x.txt", false, QStringLiteral("/data/x.txt")},
        {"/data/", "x.txt", false, QStringLiteral("/data/x.txt")},
        {"/data", "/etc/x.txt", false, QStringLiteral("/etc/x.txt")},  // an absolute name is used alone
        {"", "x.txt", false, QStringLiteral("x.txt")},
        {"rel", "x", false, QStringLiteral("rel/x")},
        {"/a", "", false, QStringLiteral("/a/")},
        {"rel", "x", true, courant + QStringLiteral("/rel/x")},
        {"/a/b/../c", "./x", true, QStringLiteral("/a/c/x")},
        {"/a//b", "", true, QStringLiteral("/a/b/")},
        {"/data", "sub/", true, QStringLiteral("/data/sub/")},
        {"", "", true, QString()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.Dossier) + " + " + c.Nom);
        EXPECT_EQ(TPath::Make(QString::fromUtf8(c.Dossier), QString::fromUtf8(c.Nom), c.Etendre), c.Attendu);
    }
}

TEST(Chemins, Exists) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString fichier = dossier.filePath(QStringLiteral("f.txt"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::link(fichier, dossier.filePath(QStringLiteral("lien"))));
    // The broken link targets "absent", which is never created, so Exists must look at the link's
    // target and not at the link itself.
    ASSERT_TRUE(
        QFile::link(dossier.filePath(QStringLiteral("absent")), dossier.filePath(QStringLiteral("lien-casse"))));

    const struct {
        QString Chemin;
        bool Existe;
    } cas[] = {
        {fichier, true},
        {dossier.path(), true},
        {dossier.filePath(QStringLiteral("lien")), true},
        {dossier.filePath(QStringLiteral("lien-casse")), false},
        {dossier.filePath(QStringLiteral("absent")), false},
        {QString(), false},
    };
    for (const auto& c : cas) EXPECT_EQ(TPath::Exists(c.Chemin), c.Existe) << c.Chemin.toStdString();
}

// A name that is not set is left as written, and its closing percent sign may open the next name,
// as the fourth case shows.
TEST(Chemins, EnvironmentVariables) {
    qputenv("ORVO_TEST_CHEMIN", "/srv/orvo");
    qunsetenv("ORVO_TEST_INCONNUE");
    const struct {
        const char *Texte, *Attendu;
    } cas[] = {
        {"%ORVO_TEST_CHEMIN%/bases", "/srv/orvo/bases"},
        {"a%ORVO_TEST_CHEMIN%b%ORVO_TEST_CHEMIN%", "a/srv/orvob/srv/orvo"},
        {"%ORVO_TEST_INCONNUE%/x", "%ORVO_TEST_INCONNUE%/x"},
        {"%ORVO_TEST_INCONNUE%ORVO_TEST_CHEMIN%", "%ORVO_TEST_INCONNUE/srv/orvo"},
        {"100% sûr", "100% sûr"},
        {"%%", "%%"},
        {"", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TPath::SubstituerVariablesDEnvironnement(QString::fromUtf8(c.Texte)), QString::fromUtf8(c.Attendu))
            << c.Texte;
    qunsetenv("ORVO_TEST_CHEMIN");
}

// The returned folder is TMPDIR's value with a '/' appended.
TEST(Chemins, TemporaryFolderEndsWithASeparator) {
    QTemporaryDir dossier;
    const QByteArray ancien = qgetenv("TMPDIR");
    qputenv("TMPDIR", dossier.path().toLocal8Bit());
    EXPECT_EQ(TPath::GetCheminTemporaire(), dossier.path() + u'/');
    qputenv("TMPDIR", ancien);
    EXPECT_TRUE(TPath::GetCheminTemporaire().endsWith(u'/'));
}

}  // namespace
