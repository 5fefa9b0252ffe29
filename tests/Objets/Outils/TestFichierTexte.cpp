/*
 * Tests reading and writing whole text files through TFichierTexte. LireContenu detects a
 * byte-order mark or falls back to a given default encoding, decodes the rest and reports the
 * encoding it used. EcrireContenu truncates the file and writes the text with that encoding's
 * mark. DetecterEncodage and LibererEncodage are checked on their own, and TRessourceTexte reads
 * the same way from a Qt resource registered at run time.
 */
#include "Objets/Outils/FichierTexte.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>

namespace {

// An unreadable file yields a marker rather than empty bytes, so it cannot pass for an empty file.
QByteArray LireOctets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

// A fatal assertion here ends only this helper, and the calling test goes on.
void EcrireOctets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(octets), octets.size());
}

class FichierTexte : public ::testing::Test {
protected:
    QString Chemin() const { return FDossier.filePath(QStringLiteral("texte.txt")); }
    QTemporaryDir FDossier;
};

TEST_F(FichierTexte, EachMarkIsDetectedAndTheFileWrittenBackByteForByte) {
    const auto T = [](const char16_t* s) { return QString::fromUtf16(s); };
    // Reecrits stays null when writing back must give the original bytes. With no mark, the
    // default encoding maps 0x80 to € and the five bytes it leaves unassigned to the control
    // characters of the same value. Of two marks only the first is taken, and the second reads as
    // U+FEFF.
    const struct {
        const char* Nom;
        QByteArray Octets;
        TEncodage Defaut;
        QString Texte;
        TEncodage Effectif;
        QByteArray Reecrits;  // when writing back differs
    } cas[] = {
        {"UTF-8",
         QByteArray::fromHex("EFBBBF") + "\xC3\x89t\xC3\xA9 \xE2\x82\xAC\r\n",
         TEncodage::Default(),
         T(u"Été €\r\n"),
         TEncodage::UTF8(),
         {}},
        {"UTF-16LE",
         QByteArray::fromHex("FFFE"
                             "C9007400E9002000 34D8 1EDD"),
         TEncodage::UTF8(),
         T(u"Été \U0001D11E"),
         TEncodage::Unicode(),
         {}},
        {"UTF-16BE",
         QByteArray::fromHex("FEFF"
                             "00C9007400E9"),
         TEncodage::Default(),
         T(u"Été"),
         TEncodage::BigEndianUnicode(),
         {}},
        {"sans marque, code page",
         QByteArray("\xC9t\xE9 \x80 \x81\x8D\x8F\x90\x9D"),
         TEncodage::Default(),
         T(u"Été € \u0081\u008D\u008F\u0090\u009D"),
         TEncodage::Default(),
         {}},
        // Read with the default; written back with that encoding's mark.
        {"sans marque, UTF-8 par défaut", QByteArray("\xC3\x89t\xC3\xA9"), TEncodage::UTF8(), T(u"Été"),
         TEncodage::UTF8(), QByteArray("\xEF\xBB\xBF\xC3\x89t\xC3\xA9")},
        // A mark inside the content is content.
        {"deux marques",
         QByteArray::fromHex("EFBBBF EFBBBF 41"),
         TEncodage::Default(),
         QChar(0xFEFF) + QStringLiteral("A"),
         TEncodage::UTF8(),
         {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        EcrireOctets(Chemin(), c.Octets);
        QString texte;
        TEncodage effectif = TEncodage::Unicode();
        {
            TFichierTexte fichier(Chemin(), fmOpenRead);
            fichier.SetPosition(3);  // reading starts from the beginning whatever the position
            // The count covers every byte of the file, mark included.
            EXPECT_EQ(fichier.LireContenu(texte, c.Defaut, effectif), c.Octets.size());
        }
        EXPECT_EQ(texte, c.Texte);
        EXPECT_TRUE(effectif == c.Effectif);

        EcrireOctets(Chemin(), QByteArray(200, 'x'));  // longer: writing truncates first
        {
            TFichierTexte fichier(Chemin(), fmOpenReadWrite);
            const QByteArray& attendus = c.Reecrits.isNull() ? c.Octets : c.Reecrits;
            // The return is the number of bytes written, mark included, and the file must hold
            // exactly those bytes.
            EXPECT_EQ(fichier.EcrireContenu(texte, effectif), attendus.size());
            EXPECT_EQ(LireOctets(Chemin()).toHex(' '), attendus.toHex(' '));
        }
    }
}

// A file decoded in one call: a character cut off at its end becomes the
// replacement character, as the same bytes do inside the text. Writing a
// lone surrogate at the end gives it too.
TEST_F(FichierTexte, CutOffCharactersBecomeTheReplacementCharacter) {
    const QString A = QStringLiteral("A");
    const QChar remplacement(QChar::ReplacementCharacter);
    // A two-byte UTF-8 sequence cut after C3 gives one replacement character, and a three-byte one
    // cut after E2 82 gives two, whether at the end or in the middle. An odd last byte in UTF-16
    // gives one.
    const struct {
        const char* Nom;
        QByteArray Octets;
        TEncodage Defaut;
        QString Texte;
    } cas[] = {
        {"UTF-8 marqué", QByteArray::fromHex("EFBBBF 41C3"), TEncodage::Default(), A + remplacement},
        {"UTF-8 par défaut", QByteArray::fromHex("41E282"), TEncodage::UTF8(), A + remplacement + remplacement},
        {"UTF-8 au milieu", QByteArray::fromHex("41E28241"), TEncodage::UTF8(), A + remplacement + remplacement + A},
        {"UTF-16LE", QByteArray::fromHex("FFFE 4100 42"), TEncodage::Default(), A + remplacement},
        {"UTF-16BE", QByteArray::fromHex("FEFF 0041 00"), TEncodage::Default(), A + remplacement},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        EcrireOctets(Chemin(), c.Octets);
        TFichierTexte fichier(Chemin(), fmOpenRead);
        QString texte;
        EXPECT_EQ(fichier.LireContenu(texte, c.Defaut), c.Octets.size());
        EXPECT_EQ(texte, c.Texte);
    }
    {
        TFichierTexte fichier(Chemin(), fmOpenReadWrite);
        // 7 bytes: the 3-byte mark, 'A', and the 3-byte UTF-8 form of the replacement character
        // written for the lone surrogate.
        EXPECT_EQ(fichier.EcrireContenu(A + QChar(0xD800), TEncodage::UTF8()), 7);
    }
    EXPECT_EQ(LireOctets(Chemin()), QByteArray::fromHex("EFBBBF 41 EFBFBD"));
}

TEST_F(FichierTexte, EmptyFileAndEmptyText) {
    EcrireOctets(Chemin(), QByteArray("ancien contenu"));
    {
        TFichierTexte fichier(Chemin(), fmOpenReadWrite);
        // Empty text writes no mark at all, so the old content is gone and the file is empty.
        EXPECT_EQ(fichier.EcrireContenu(QString(), TEncodage::UTF8()), 0);
    }
    EXPECT_EQ(LireOctets(Chemin()), QByteArray());

    TFichierTexte fichier(Chemin(), fmOpenRead);
    QString texte = QStringLiteral("à remplacer");
    TEncodage effectif;
    // An empty file clears the text, returns 0 and reports the default encoding passed in.
    EXPECT_EQ(fichier.LireContenu(texte, TEncodage::BigEndianUnicode(), effectif), 0);
    EXPECT_TRUE(texte.isEmpty());
    EXPECT_TRUE(effectif == TEncodage::BigEndianUnicode());
}

TEST_F(FichierTexte, MissingFileRaisesThePlatformError) {
    // The constructor opens the file, so a missing file raises EFOpenError before any read.
    EXPECT_THROW(TFichierTexte(FDossier.filePath(QStringLiteral("absent.txt")), fmOpenRead), EFOpenError);
}

TEST(Encodage, DetectionAndRelease) {
    const struct {
        QByteArray Octets;
        int Longueur;
        TEncodage Attendu;
    } cas[] = {
        {QByteArray::fromHex("EFBBBF41"), 3, TEncodage::UTF8()},
        {QByteArray::fromHex("FFFE4100"), 2, TEncodage::Unicode()},
        {QByteArray::fromHex("FEFF0041"), 2, TEncodage::BigEndianUnicode()},
        {QByteArray::fromHex("EFBB"), 0, TEncodage::Default()},
        {QByteArray(), 0, TEncodage::Default()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Octets.toHex().toStdString());
        TEncodage e;
        // The return is the mark's length: 3 for UTF-8 and 2 for either UTF-16. A partial mark, or
        // no bytes, gives 0 and the default.
        EXPECT_EQ(DetecterEncodage(c.Octets, e, TEncodage::Default()), c.Longueur);
        EXPECT_TRUE(e == c.Attendu);
        LibererEncodage(e);
        EXPECT_TRUE(e.EstNul());
    }
}

// The program's resources come from a Qt binary resource file, built here
// with Qt's own resource compiler.
TEST(RessourceTexte, ReadsAResourceWithItsMark) {
    // rcc is looked for among Qt's library executables, and the test is skipped without it.
    const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
    if (!QFile::exists(rcc)) GTEST_SKIP() << "rcc introuvable";
    QTemporaryDir dossier;
    // The content is the 3-byte mark plus 15 bytes of UTF-8 text: 9 for "Titre = '", 2 each for É
    // and é, and 1 each for t and the closing quote. That is why the read below counts 3 + 15.
    EcrireOctets(dossier.filePath(QStringLiteral("AIDE1")),
                 QByteArray::fromHex("EFBBBF") + "Titre = '\xC3\x89t\xC3\xA9'");
    EcrireOctets(dossier.filePath(QStringLiteral("ressources.qrc")),
                 "<RCC><qresource prefix=\"/TEST_TEXTE\"><file>AIDE1</file></qresource></RCC>");
    QProcess p;
    p.setWorkingDirectory(dossier.path());
    p.start(rcc, {QStringLiteral("--binary"), QStringLiteral("ressources.qrc"), QStringLiteral("-o"),
                  QStringLiteral("r.rcc")});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString fichierRcc = dossier.filePath(QStringLiteral("r.rcc"));
    // Registering the file makes the ":/TEST_TEXTE/AIDE1" path readable, and it is unregistered at
    // the end of the test.
    ASSERT_TRUE(QResource::registerResource(fichierRcc));

    TRessourceTexte ressource(QStringLiteral(":/TEST_TEXTE/AIDE1"));
    QString texte;
    EXPECT_EQ(ressource.LireContenu(texte, TEncodage::Default()), 3 + 15);
    EXPECT_EQ(texte, QStringLiteral("Titre = 'Été'"));
    EXPECT_THROW(TRessourceTexte(QStringLiteral(":/TEST_TEXTE/ABSENT")), EResNotFound);
    // An ordinary file path is rejected even when the file exists, because it is not a resource
    // path.
    EXPECT_THROW(TRessourceTexte(dossier.filePath(QStringLiteral("AIDE1"))), EResNotFound);  // not a resource
    QResource::unregisterResource(fichierRcc);
}

}  // namespace
