#include "Cadre/ValeursRegistre/Repertoires.h"

#include "Cadre/FichiersEssai.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// dossier/ a.log b.txt .cache/ sous/c.log sous/d/e.log .cache/f.log
class Repertoires : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FTemp.isValid());
        Dossier = FTemp.filePath(QStringLiteral("dossier"));
        Dehors = FTemp.filePath(QStringLiteral("dehors"));
        for (const char* nom : {"a.log", "b.txt", "sous/c.log", "sous/d/e.log", ".cache/f.log"})
            EcrireFichier(Dossier + u'/' + QString::fromLatin1(nom));
        EcrireFichier(Dehors + QStringLiteral("/precieux.log"), "garde");
    }

    QTemporaryDir FTemp;
    QString Dossier;
    QString Dehors;
};

TEST_F(Repertoires, CreationDeDossiers) {
    EXPECT_FALSE(TDirectory::CreateDirectory(QString()));
    EXPECT_TRUE(TDirectory::CreateDirectory(FTemp.filePath(QStringLiteral("x/y/z"))));
    EXPECT_TRUE(TDirectory::Exists(FTemp.filePath(QStringLiteral("x/y/z"))));
    EcrireFichier(FTemp.filePath(QStringLiteral("fichier")));
    EXPECT_FALSE(TDirectory::CreateDirectory(FTemp.filePath(QStringLiteral("fichier/sous"))));
    EXPECT_FALSE(TDirectory::Exists(FTemp.filePath(QStringLiteral("fichier"))));
}

TEST_F(Repertoires, ListesEtComptes) {
    EXPECT_EQ(TDirectory::GetFiles(Dossier), (QStringList{"a.log", "b.txt"}));
    EXPECT_EQ(TDirectory::GetFiles(Dossier, QStringLiteral("*.log")), QStringList{"a.log"});
    EXPECT_EQ(TDirectory::GetFiles(Dossier, QStringLiteral("*"), false), (QStringList{"a.log", "b.txt", "sous"}));
    EXPECT_EQ(TDirectory::GetDirectories(Dossier), QStringList{"sous"});
    EXPECT_EQ(TDirectory::FilesCount(Dossier), 2);
    EXPECT_EQ(TDirectory::AllFilesCount(Dossier, QStringLiteral("*.log")), 3);  // a, c, e; not .cache/f
    EXPECT_EQ(TDirectory::AllFilesCount(Dossier), 4);
}

TEST_F(Repertoires, LesFiltresNeSortentPasDuDossier) {
    for (const char* filtre : {"../*", "../dehors/*", "..", ".", "", "/tmp/*", "sous/*"}) {
        SCOPED_TRACE(filtre);
        const QString f = QString::fromLatin1(filtre);
        EXPECT_FALSE(TDirectory::DeleteContent(Dossier + QStringLiteral("/sous"), f));
        EXPECT_TRUE(TDirectory::GetFiles(Dossier + QStringLiteral("/sous"), f).isEmpty());
        EXPECT_EQ(TDirectory::AllFilesCount(Dossier + QStringLiteral("/sous"), f), 0);
    }
    EXPECT_EQ(LireFichier(Dehors + QStringLiteral("/precieux.log")), "garde");
    EXPECT_TRUE(QFile::exists(Dossier + QStringLiteral("/a.log")));
    EXPECT_TRUE(QFile::exists(Dossier + QStringLiteral("/sous/c.log")));
}

TEST_F(Repertoires, UnLienEstEffaceSansSuivreCeQuIlDesigne) {
    ASSERT_TRUE(QFile::link(Dehors, Dossier + QStringLiteral("/lien")));
    ASSERT_TRUE(QFile::link(Dehors + QStringLiteral("/precieux.log"), Dossier + QStringLiteral("/lien.log")));
    EXPECT_EQ(TDirectory::AllFilesCount(Dossier, QStringLiteral("*.log")), 4);  // the file link only
    EXPECT_TRUE(TDirectory::Delete(Dossier, true));
    EXPECT_FALSE(QFileInfo::exists(Dossier));
    EXPECT_EQ(LireFichier(Dehors + QStringLiteral("/precieux.log")), "garde");
}

TEST_F(Repertoires, SuppressionFiltree) {
    EXPECT_TRUE(TDirectory::DeleteContent(Dossier, QStringLiteral("*.log")));
    EXPECT_EQ(TDirectory::GetFiles(Dossier), QStringList{"b.txt"});
    EXPECT_FALSE(TDirectory::Delete(Dossier, false));  // not empty
    EXPECT_TRUE(TDirectory::Delete(Dossier, true));
}

TEST_F(Repertoires, CopieSansEcraser) {
    const QString cible = FTemp.filePath(QStringLiteral("copie"));
    EcrireFichier(cible + QStringLiteral("/a.log"), "existant");
    qint32 avances = 0;
    EXPECT_TRUE(TDirectory::CopyDirectory(Dossier, cible, true, [&] { ++avances; }));
    EXPECT_EQ(avances, 4);  // a, b, c, e
    EXPECT_EQ(LireFichier(cible + QStringLiteral("/a.log")), "existant");
    EXPECT_EQ(LireFichier(cible + QStringLiteral("/sous/d/e.log")), "x");
    EXPECT_FALSE(QFileInfo::exists(cible + QStringLiteral("/.cache")));
}

}  // namespace
