/*
 * Checks that TPersistanceParametresApplicatif loads its settings file when it is constructed and
 * writes it back with Sauver. The fixture holds a temporary folder, a manual clock and recorded
 * journals. Each test writes raw bytes with EcrireFichier, builds an instance through Charger,
 * then checks the root element, the files left in the folder and the journal lines. An unreadable
 * file is expected to be renamed aside under a name stamped from the manual clock, leaving an
 * empty ROOT. A save is expected to refuse any document that would not read back. A missing file
 * stays missing until the first successful save.
 */
#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"
#include "Cadre/ParametresXML/XMLUtils.h"

#include "Communication/ControleAcces/JournauxEssai.h"

#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Outils/RepertoireApplication.h"

#include "Cadre/FichiersEssai.h"
#include "Cadre/Journaux/JournalSystemeEssai.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds ROOT around niveaux nested a elements, so the document has niveaux + 1 levels; for
// example Imbrique(2) gives "<ROOT><a><a></a></a></ROOT>", three levels.
QByteArray Imbrique(int niveaux) {
    return "<ROOT>" + QByteArray("<a>").repeated(niveaux) + QByteArray("</a>").repeated(niveaux) + "</ROOT>";
}

class Persistance : public ::testing::Test {
protected:
    // The ASSERT stops the test before its body runs if the temporary folder could not be made;
    // Fichier then names a file inside it that does not exist yet.
    void SetUp() override {
        ASSERT_TRUE(FTemp.isValid());
        Fichier = FTemp.filePath(QStringLiteral("RazideZEB.xcfg"));
    }
    // Each call makes a new instance that reads the file from disk again, so a second Charger()
    // shows what Sauver actually wrote.
    Ref<TPersistanceParametresApplicatif> Charger() {
        return CreerRef<TPersistanceParametresApplicatif>(Fichier, Horloge);
    }
    // Lists files and folders but not . and .., so a leftover temporary file or a copy set aside
    // would show up in the comparison.
    QStringList Fichiers() const {
        return QDir(FTemp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QTemporaryDir FTemp;
    // Every instance made with Charger shares this clock, so the name given to a copy set aside
    // can be rebuilt from Horloge.Maintenant().
    THorlogeManuelle Horloge;
    QString Fichier;
    // Collects journal lines for the fixture's whole life; tests clear Evenements before the step
    // whose lines they count.
    TJournauxEnregistres Journaux;
};

TEST_F(Persistance, FichierAbsent) {
    const auto parametres = Charger();
    EXPECT_EQ(parametres->GetRacine().tagName(), QStringLiteral("ROOT"));
    EXPECT_FALSE(parametres->GetRacine().hasChildNodes());
    EXPECT_TRUE(Fichiers().isEmpty());  // nothing written until saved
    EXPECT_TRUE(Journaux.Journaux->Evenements.isEmpty());
    // The integer is stored as element text; the exact bytes expected next include the UTF-8
    // declaration, a two-space indent and a trailing newline.
    AjouterElementEntier(parametres->GetRacine(), QStringLiteral("PortTCP"), 49600);
    ASSERT_TRUE(parametres->Sauver());
    EXPECT_EQ(LireFichier(Fichier),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>\n  <PortTCP>49600</PortTCP>\n</ROOT>\n"));
    // The default is 0, so a missing element would show as 0 rather than pass.
    EXPECT_EQ(LireEntierAvecDefaut(Charger()->GetRacine(), QStringLiteral("PortTCP"), 0), 49600);
    EXPECT_EQ(Fichiers(), QStringList{QStringLiteral("RazideZEB.xcfg")});  // no temporary left
}

// Whatever encoding a file declares, it is saved in UTF-8 under a UTF-8
// declaration and reads back as it was loaded.
TEST_F(Persistance, SauveEnUtf8QuelQueSoitLEncodageDeclare) {
    // Both contents are bytes in the encoding they declare; each pass checks that the text read is
    // not empty, that the save declares UTF-8, and that a fresh load returns the same string.
    for (const QByteArray& contenu :
         {QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ROOT><A>\xe9l\xe8ve</A></ROOT>"),
          QByteArray("<?xml version=\"1.0\" encoding=\"UTF-7\"?><ROOT><A>\xc3\xa9l\xd5&gt;</A></ROOT>")}) {
        SCOPED_TRACE(contenu.constData());
        EcrireFichier(Fichier, contenu);
        const auto parametres = Charger();
        const QString lu = LireTexteAvecDefaut(parametres->GetRacine(), QStringLiteral("A"), QString());
        ASSERT_FALSE(lu.isEmpty());
        ASSERT_TRUE(parametres->Sauver());
        EXPECT_TRUE(LireFichier(Fichier).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        EXPECT_EQ(LireTexteAvecDefaut(Charger()->GetRacine(), QStringLiteral("A"), QString()), lu);
    }
}

// Each case is an unreadable file that must leave an empty ROOT, be moved aside under a
// clock-stamped .bad name, and give exactly one journal line naming the copy and the French cause,
// plus one system-journal event.
TEST_F(Persistance, FichiersIllisiblesMisDeCote) {
    const struct {
        const char* Nom;
        QByteArray Contenu;
        const char* Cause;  // in the journal's line, in French
    } cas[] = {
        {"vide", QByteArray(), "fin prématurée du document (ligne 1, colonne 0)"},
        {"tronqué", QByteArray("<?xml version=\"1.0\"?><ROOT><A>1</A>"), "fin prématurée du document (ligne 1, colonne "},
        {"pas du XML", QByteArray::fromRawData("\x00\x01\x02 ceci n'est pas du XML", 26), "document XML mal formé (ligne 1, colonne "},
        {"autre racine", QByteArray("<root><A>1</A></root>"), "root invalide"},
        {"type de document", QByteArray("<!DOCTYPE ROOT [<!ENTITY a \"aaaa\">]><ROOT><A>&a;</A></ROOT>"),
         "déclaration de type de document (ligne 1, colonne "},
        {"entité externe",
         QByteArray("<?xml version=\"1.0\"?><!DOCTYPE ROOT [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><ROOT><A>&x;</A></ROOT>"),
         "déclaration de type de document (ligne 1, colonne "},
        {"6000 niveaux", Imbrique(6000), "plus de 64 niveaux d'éléments imbriqués (ligne 1, colonne "},
        {"un niveau de trop", Imbrique(kProfondeurXMLMax), "plus de 64 niveaux d'éléments imbriqués (ligne 1, colonne "},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        Horloge.Avancer(1000);  // one name aside per case
        Journaux.Journaux->Evenements.clear();
        // While the journals are not made (at start), the system journal tells it.
        TJournalSystemeEnPlace systeme;
        EcrireFichier(Fichier, c.Contenu);
        const auto parametres = Charger();
        EXPECT_EQ(parametres->GetRacine().tagName(), QStringLiteral("ROOT"));
        EXPECT_FALSE(parametres->GetRacine().hasChildNodes());
        EXPECT_FALSE(QFileInfo::exists(Fichier));
        // The expected name is the file's own path, a dot, the clock's time as yyyyMMdd_HHmmss,
        // then .bad.
        const QString aPart =
            Fichier + u'.' + Horloge.Maintenant().toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".bad");
        EXPECT_EQ(LireFichier(aPart), c.Contenu);  // nothing lost
        // Exactly one line per case, which is why the events were cleared at the top of the
        // iteration.
        ASSERT_EQ(Journaux.Journaux->Evenements.size(), 1);
        EXPECT_TRUE(Journaux.Journaux->Evenements[0].contains(aPart));
        EXPECT_TRUE(Journaux.Journaux->Evenements[0].contains(QString::fromUtf8(c.Cause)))
            << Journaux.Journaux->Evenements[0].toStdString();
        // The system journal object is made inside the loop, so its events cover only this case.
        ASSERT_EQ(systeme.Evenements().size(), 1);
        EXPECT_TRUE(systeme.Evenements()[0].Texte.contains(aPart));
    }
}

TEST_F(Persistance, ProfondeurEtTailleJusquALaBorne) {
    // The deepest document allowed is read.
    EcrireFichier(Fichier, Imbrique(kProfondeurXMLMax - 1));
    // ROOT plus kProfondeurXMLMax - 1 nested elements reaches the bound exactly, and it must still
    // load with the file left in place.
    EXPECT_TRUE(Charger()->GetRacine().hasChildNodes());
    EXPECT_TRUE(QFileInfo::exists(Fichier));

    // A file over the bound is set aside unread: made sparse, it costs no disk.
    {
        QFile fichier(Fichier);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Resizing the empty, truncated file extends it without writing data, giving a 300 MiB
        // file that the loader is expected to refuse by its size alone.
        ASSERT_TRUE(fichier.resize(300LL * 1024 * 1024));
    }
    Journaux.Journaux->Evenements.clear();
    const auto parametres = Charger();
    EXPECT_FALSE(parametres->GetRacine().hasChildNodes());
    EXPECT_FALSE(QFileInfo::exists(Fichier));
    ASSERT_EQ(Journaux.Journaux->Evenements.size(), 1);
    EXPECT_TRUE(Journaux.Journaux->Evenements[0].contains(QStringLiteral("taille excessive")));
}

// A document that would not read back is not written: the file in place
// keeps every setting.
TEST_F(Persistance, JamaisUnFichierQuiNeSeRelitPas) {
    // These bytes are the reference: a refused save must leave them untouched, byte for byte.
    EcrireFichier(Fichier, "<ROOT><A>ancien</A></ROOT>");
    const auto parametres = Charger();
    // A lone surrogate is written "?": it reads back, changed, so a text to keep refuses it.
    EXPECT_FALSE(EstTexteXML(QString(QChar(0xD800))));
    // A control character and U+FFFE are both refused by EstTexteXML, and a document holding
    // either must make Sauver fail with one journal line; the element is removed after each case
    // so the next case starts clean.
    for (const QString& texte : {QStringLiteral("a\u0001b"), QString(QChar(0xFFFE))}) {
        EXPECT_FALSE(EstTexteXML(texte));
        QDomElement b = AjouterElement(parametres->GetRacine(), QStringLiteral("B"), texte);
        Journaux.Journaux->Evenements.clear();
        EXPECT_FALSE(parametres->Sauver());
        EXPECT_EQ(LireFichier(Fichier), QByteArray("<ROOT><A>ancien</A></ROOT>"));
        EXPECT_EQ(Journaux.Journaux->Evenements.size(), 1);
        parametres->GetRacine().removeChild(b);
    }
    // Tab, newline, carriage return and a character outside the BMP are accepted, and each must
    // read back unchanged after a save and a fresh load.
    for (const QString& texte : {QStringLiteral("tab\tligne\nretour\r"), QStringLiteral("\U0001F600 é")}) {
        EXPECT_TRUE(EstTexteXML(texte));
        AjouterElement(parametres->GetRacine(), QStringLiteral("B"), texte);
        ASSERT_TRUE(parametres->Sauver());
        EXPECT_EQ(LireTexteAvecDefaut(Charger()->GetRacine(), QStringLiteral("B"), QString()), texte);
        // Removes the B just checked so that the next case's read finds the new B, not this one.
        parametres->GetRacine().removeChild(parametres->GetRacine().firstChildElement(QStringLiteral("B")));
    }
}

// The clock is never moved here, so both unreadable files get the same timestamp; the second copy
// is expected to take a _1 suffix instead of overwriting the first.
TEST_F(Persistance, DeuxFichiersIllisiblesDansLaMemeSeconde) {
    EcrireFichier(Fichier, "premier <");
    Charger();
    EcrireFichier(Fichier, "second <");
    Charger();
    const QString base = Fichier + u'.' + Horloge.Maintenant().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    EXPECT_EQ(LireFichier(base + QStringLiteral(".bad")), "premier <");
    EXPECT_EQ(LireFichier(base + QStringLiteral("_1.bad")), "second <");
}

TEST_F(Persistance, FichierInaccessibleGarde) {
    QDir().mkpath(Fichier);  // a folder in its place: it cannot be read
    const auto parametres = Charger();
    EXPECT_EQ(parametres->GetRacine().tagName(), QStringLiteral("ROOT"));
    EXPECT_TRUE(QFileInfo(Fichier).isDir());
    // The failed read is journaled once and the folder is kept; Sauver is expected to fail because
    // it cannot replace a folder.
    EXPECT_EQ(Journaux.Journaux->Evenements.size(), 1);
    EXPECT_FALSE(parametres->Sauver());
}

TEST_F(Persistance, SauvegardeImpossible) {
    EcrireFichier(Fichier, "<ROOT><A>ancien</A></ROOT>");
    // "fichier" is a plain file, so a path that uses it as a folder cannot be created and the save
    // must fail.
    EcrireFichier(FTemp.filePath(QStringLiteral("fichier")), "x");
    const auto ailleurs =
        CreerRef<TPersistanceParametresApplicatif>(FTemp.filePath(QStringLiteral("fichier/sous/p.xcfg")), Horloge);
    EXPECT_FALSE(ailleurs->Sauver());
    // A folder that is missing is made.
    const auto dossierNeuf =
        CreerRef<TPersistanceParametresApplicatif>(FTemp.filePath(QStringLiteral("a/b/p.xcfg")), Horloge);
    EXPECT_TRUE(dossierNeuf->Sauver());
    EXPECT_TRUE(QFileInfo::exists(FTemp.filePath(QStringLiteral("a/b/p.xcfg"))));
}

TEST_F(Persistance, NomParDefautDansLeDossierDuProgramme) {
    // The expected default is the application folder followed by the test program's name with
    // .xcfg; the default constructor must use that name.
    EXPECT_EQ(TPersistanceParametresApplicatif::NomFichierParDefaut(),
              RepertoireApplication() + QStringLiteral("test_Cadre.xcfg"));
    const auto parametres = CreerRef<TPersistanceParametresApplicatif>();
    EXPECT_EQ(parametres->NomFichier(), TPersistanceParametresApplicatif::NomFichierParDefaut());
}

}  // namespace
