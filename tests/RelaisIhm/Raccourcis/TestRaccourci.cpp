// Desktop shortcuts: hostile names stay one file inside the folder and add
// no key, arguments are quoted and escaped, an existing shortcut is never
// replaced, a location without folder writes nothing.

#include "RelaisIhm/Raccourcis/Raccourci.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Raccourcis : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Racine.isValid());
        ASSERT_TRUE(QDir(Racine.path()).mkpath(QStringLiteral("Bureau")));
        Bureau = QDir(Racine.path()).filePath(QStringLiteral("Bureau"));
        // Only ERC_Bureau maps to the temporary folder; any other location gets an empty path,
        // which is how the last test reaches a location without a folder.
        DefinirDossierRaccourcis([this](quint8 emplacement) { return emplacement == ERC_Bureau ? Bureau : QString(); });
    }
    // The lambda captures this, so it is cleared before the fixture and its temporary folder are
    // destroyed.
    void TearDown() override { DefinirDossierRaccourcis(nullptr); }

    // Only the name, the arguments and the location vary between calls; the program path and the
    // quoted description stay fixed for every shortcut the tests create.
    quint8 Creer(const QString& nom,
                 const QStringList& arguments = {QStringLiteral("10.0.0.5"), QStringLiteral("49500")},
                 quint8 emplacement = ERC_Bureau) const {
        return CreerRaccourci(nom, QStringLiteral("/opt/razide/razide"), arguments, QString(),
                              QStringLiteral("Connexion à ZEB Serveur sur le poste \"10.0.0.5\""), QString(),
                              emplacement, QString());
    }
    // The lines of the only file of the folder.
    QStringList LignesDuFichier() const {
        // QDir::Hidden is needed so that a name that kept its leading dot would still be counted
        // and fail the check of one file.
        const QStringList fichiers = QDir(Bureau).entryList(QDir::Files | QDir::Hidden);
        // This is EXPECT rather than ASSERT because the helper returns a value; with no file,
        // value(0) is empty, the open fails and the empty list is returned.
        EXPECT_EQ(fichiers.size(), 1) << fichiers.join(u',').toStdString();
        QFile fichier(QDir(Bureau).filePath(fichiers.value(0)));
        if (!fichier.open(QIODevice::ReadOnly)) return {};
        // Empty parts are dropped, so a trailing newline does not count as a line.
        return QString::fromUtf8(fichier.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir Racine;
    QString Bureau;
};

}  // namespace

// The cases show the file-name rules: slashes, backslashes, tabs and line breaks become "_",
// leading dots and spaces are stripped, an empty name becomes "Raccourci", and 300 characters are
// cut to 100. The Name line instead keeps the whole text with desktop-entry escapes.
TEST_F(Raccourcis, NomsHostilesRestentDansLeBureau) {
    const struct {
        QString Nom;
        QString Fichier;
        QString LigneNom;
    } cas[] = {
        {QStringLiteral("Connexion à la base ../../../.bashrc"),
         QStringLiteral("Connexion à la base .._.._.._.bashrc.desktop"),
         QStringLiteral("Name=Connexion à la base ../../../.bashrc")},
        {QStringLiteral("../evil"), QStringLiteral("_evil.desktop"), QStringLiteral("Name=../evil")},
        {QStringLiteral("Base\nExec=rm -rf ~\r"), QStringLiteral("Base_Exec=rm -rf ~_.desktop"),
         QStringLiteral("Name=Base\\nExec=rm -rf ~\\r")},
        {QStringLiteral(".cache"), QStringLiteral("cache.desktop"), QStringLiteral("Name=.cache")},
        {QStringLiteral(" C:\\x\t"), QStringLiteral("C:_x_.desktop"), QStringLiteral("Name=\\sC:\\\\x\\t")},
        {QString(), QStringLiteral("Raccourci.desktop"), QStringLiteral("Name=")},
        {QString(300, u'é'), QString(100, u'é') + QStringLiteral(".desktop"),
         QStringLiteral("Name=") + QString(300, u'é')},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom.toStdString());
        EXPECT_EQ(Creer(c.Nom), RR_Cree);
        EXPECT_EQ(QDir(Bureau).entryList(QDir::Files | QDir::Hidden), QStringList{c.Fichier});
        const QStringList lignes = LignesDuFichier();
        EXPECT_TRUE(lignes.contains(c.LigneNom));
        // Exactly one Exec line and seven lines in all mean that the embedded "\nExec=" stayed
        // inside the Name value.
        EXPECT_EQ(lignes.filter(QRegularExpression(QStringLiteral("^Exec="))).size(), 1);
        EXPECT_EQ(lignes.size(), 7);
        // Each case removes its own file, so the next case again finds an empty folder.
        QFile::remove(QDir(Bureau).filePath(c.Fichier));
        // Nothing was written beside the folder.
        EXPECT_EQ(QDir(Racine.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("Bureau")});
    }
}

TEST_F(Raccourcis, ArgumentsEntreGuillemets) {
    EXPECT_EQ(
        LigneExecRaccourci(QStringLiteral("/opt/razide/razide"), {QStringLiteral("10.0.0.5"), QStringLiteral("49500")}),
        QStringLiteral("\"/opt/razide/razide\" \"10.0.0.5\" \"49500\""));
    // Quoted inside the argument, then escaped as a string value.
    EXPECT_EQ(LigneExecRaccourci(QStringLiteral("/opt/r z"), {QStringLiteral("a\"b$c`d\\e%f")}),
              QStringLiteral("\"/opt/r z\" \"a\\\\\"b\\\\$c\\\\`d\\\\\\\\e%%f\""));
    // A newline is written as the two characters \n inside the quotes, so the Exec value stays on
    // one line.
    EXPECT_EQ(LigneExecRaccourci(QStringLiteral("p"), {QStringLiteral("x\ny")}), QStringLiteral("\"p\" \"x\\ny\""));
}

TEST_F(Raccourcis, ExistantJamaisRemplaceEtEmplacementSansDossier) {
    EXPECT_EQ(Creer(QStringLiteral("Lycée")), RR_Cree);
    const QStringList avant = LignesDuFichier();
    EXPECT_TRUE(avant.contains(QStringLiteral("Exec=\"/opt/razide/razide\" \"10.0.0.5\" \"49500\"")));
    // The second call, with other arguments, reports RR_Existe and leaves the file's lines
    // unchanged.
    EXPECT_EQ(Creer(QStringLiteral("Lycée"), {QStringLiteral("autre")}), RR_Existe);
    EXPECT_EQ(LignesDuFichier(), avant);
    // The created file is executable by its owner.
    EXPECT_TRUE(QFile::permissions(QDir(Bureau).filePath(QStringLiteral("Lycée.desktop"))) & QFile::ExeOwner);

    // ERC_EnvoyerVers maps to an empty folder in SetUp, so the call fails and the desktop still
    // holds only the first file.
    EXPECT_EQ(Creer(QStringLiteral("Autre"), {}, ERC_EnvoyerVers), RR_Erreur);
    EXPECT_EQ(QDir(Bureau).entryList(QDir::Files).size(), 1);
}
