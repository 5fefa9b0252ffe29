/*
 * Tests the built artwork from four angles. Two runs of the artwork generator, and the skin files
 * packed from them, must match byte for byte. The olive colour set must equal the predefined one.
 * Every artwork table entry must be in the built language module as a picture of the right size,
 * and cursors must carry their hot spots. The skin file's manifest must describe each skin
 * element. Resource files are mounted under a test root through a local class that keeps the
 * registration alive only for one test.
 */
#include "Ihm/Couleurs/JeuxCouleurs.h"
#include "artwork/TableArtwork.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Artwork;

// Uses the view's explicit size, not a terminating null, so a view into a longer buffer converts
// only its own bytes.
QString Texte(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// Registers a built resource file under its own root for the test's length.
class TRessourceEnregistree {
public:
    // FEnregistree keeps the result of registerResource, which is false when the file cannot be
    // loaded under that root.
    TRessourceEnregistree(const QString& fichier, const QString& racine) : FFichier(fichier), FRacine(racine) {
        FEnregistree = QResource::registerResource(fichier, racine);
    }
    // Unregisters only when registration succeeded, so a failed mount is never unregistered.
    ~TRessourceEnregistree() {
        if (FEnregistree) QResource::unregisterResource(FFichier, FRacine);
    }
    bool Enregistree() const { return FEnregistree; }

private:
    QString FFichier, FRacine;
    bool FEnregistree;
};

// The build output folder, given at compile time, that holds fr.rcc and the skin file.
const QString kDossier = QStringLiteral(ORVO_DOSSIER_MODULE_LANGUE);

// Runs the generator into the given folder and waits up to 120000 ms, two minutes. Leak detection
// is turned off in the child, so an AddressSanitizer leak report cannot make the exit code nonzero
// and fail the check.
void Generer(const QString& sortie) {
    QProcess generateur;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    generateur.setProcessEnvironment(env);
    generateur.start(QStringLiteral(ORVO_GENERATEUR_ARTWORK), {sortie});
    ASSERT_TRUE(generateur.waitForFinished(120000));
    ASSERT_EQ(generateur.exitCode(), 0) << generateur.readAllStandardError().toStdString();
}

// Packs a .qrc into a binary resource with rcc. Fixing the source date means the stored file
// timestamps do not vary between runs, so two packings of equal inputs can give equal bytes.
void Empaqueter(const QString& qrc, const QString& sortie) {
    QProcess rcc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_RCC_SOURCE_DATE_OVERRIDE"), QStringLiteral("1"));
    rcc.setProcessEnvironment(env);
    rcc.start(QStringLiteral(ORVO_RCC), {QStringLiteral("--binary"), QStringLiteral("-o"), sortie, qrc});
    ASSERT_TRUE(rcc.waitForFinished(60000));
    ASSERT_EQ(rcc.exitCode(), 0) << rcc.readAllStandardError().toStdString();
}

// A file that cannot be opened reads as an empty array, so a file missing under b compares unequal
// to a non-empty one under a.
QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two runs give the same files, byte for byte, and so the same skin file.
TEST(Artwork, DeuxGenerationsIdentiques) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString a = dossier.filePath(QStringLiteral("a")), b = dossier.filePath(QStringLiteral("b"));
    Generer(a);
    Generer(b);
    int fichiers = 0;
    // Walks every file under a, recursively, and compares it with the file at the same relative
    // path under b.
    for (QDirIterator it(a, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString chemin = it.next();
        const QString relatif = QDir(a).relativeFilePath(chemin);
        EXPECT_EQ(Lire(chemin), Lire(QDir(b).filePath(relatif))) << qPrintable(relatif);
        ++fichiers;
    }
    // With N table entries, at least N+1 files are required, so the output must hold more than one
    // file per entry.
    EXPECT_GT(fichiers, int(std::size(kTable)));
    Empaqueter(a + QStringLiteral("/skin/skin.qrc"), a + QStringLiteral("/a.skn"));
    Empaqueter(b + QStringLiteral("/skin/skin.qrc"), b + QStringLiteral("/b.skn"));
    // The packed skin files must also be identical, which depends on the fixed rcc date set in
    // Empaqueter.
    EXPECT_EQ(Lire(a + QStringLiteral("/a.skn")), Lire(b + QStringLiteral("/b.skn")));
}

TEST(Artwork, CouleursOlive) {
    const TJeuxCouleurs& olive = JeuxCouleursPredefinis()[kJeuOlive];
    const TColor couleurs[] = {olive.CouleurLight, olive.CouleurLegere, olive.CouleurClaire, olive.CouleurMoyen1,
                               olive.CouleurMoyen2, olive.CouleurFoncee, olive.CouleurSombre};
    // The seven colours are compared in this order, and the index of a mismatch is printed.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(kOlive[i], couleurs[i]) << i;
}

// Every entry of the table lies in the built module under "TYPE/NAME", a
// picture of its size; cursors carry their hot spot.
TEST(Artwork, ModuleContientLaTable) {
    // Mounts the module under its own root, so each entry is reached as
    // ":/essai_artwork/TYPE/NAME" with the name in upper case.
    const TRessourceEnregistree module(kDossier + QStringLiteral("/fr.rcc"), QStringLiteral("/essai_artwork"));
    ASSERT_TRUE(module.Enregistree());
    int curseurs = 0;
    for (const TypeArtwork& a : kTable) {
        const QString chemin =
            QStringLiteral(":/essai_artwork/%1/%2").arg(Texte(NomType(a.Type)), Texte(a.Nom).toUpper());
        QImage image(chemin);
        ASSERT_FALSE(image.isNull()) << qPrintable(chemin);
        // Frames sit side by side in one strip: for example, 4 images of 16 by 16 must form a
        // picture of 64 by 16.
        EXPECT_EQ(image.size(), QSize(a.Largeur * a.Images, a.Hauteur)) << qPrintable(chemin);
        if (a.Type == TypeRessource::Curseur) {
            ++curseurs;
            // Hot spots are stored as text keys in the picture and compared as decimal strings.
            EXPECT_EQ(image.text(QStringLiteral("HotSpotX")), QString::number(a.HotSpotX)) << qPrintable(chemin);
            EXPECT_EQ(image.text(QStringLiteral("HotSpotY")), QString::number(a.HotSpotY)) << qPrintable(chemin);
            EXPECT_TRUE(image.hasAlphaChannel());
        }
    }
    // The number of cursor entries seen must equal kNombreCurseurs.
    EXPECT_EQ(curseurs, kNombreCurseurs);
}

// The skin file beside the module: its manifest names every element of the
// table with its picture and zones.
TEST(Artwork, FichierSkinContientLesElements) {
    // The skin file's name comes from kNomFichierSkin, and it is mounted beside the module folder
    // under its own root.
    const TRessourceEnregistree skin(kDossier + u'/' + Texte(kNomFichierSkin), QStringLiteral("/essai_skin"));
    ASSERT_TRUE(skin.Enregistree());
    const QJsonObject manifeste = QJsonDocument::fromJson(Lire(QStringLiteral(":/essai_skin/manifest.json"))).object();
    EXPECT_EQ(manifeste.value(QStringLiteral("format")).toInt(), 1);
    const QJsonArray images = manifeste.value(QStringLiteral("images")).toArray();
    const QJsonArray elements = manifeste.value(QStringLiteral("elements")).toArray();
    // The counts must match, and each table element must then be found by its name.
    ASSERT_EQ(elements.size(), qsizetype(std::size(kElementsSkin)));
    for (const TypeElementSkin& e : kElementsSkin) {
        const auto trouve = std::find_if(elements.begin(), elements.end(), [&](const QJsonValue& v) {
            return v.toObject().value(QStringLiteral("nom")).toString() == Texte(e.Nom);
        });
        ASSERT_NE(trouve, elements.end()) << e.Nom;
        const QJsonObject element = trouve->toObject();
        // An element's "image" field is an index into the images array, whose entry must carry the
        // same name.
        const QJsonObject image = images.at(element.value(QStringLiteral("image")).toInt()).toObject();
        EXPECT_EQ(image.value(QStringLiteral("nom")).toString(), Texte(e.Nom));
        const QImage picture(QStringLiteral(":/essai_skin/") + image.value(QStringLiteral("fichier")).toString());
        ASSERT_EQ(picture.size(), QSize(e.Largeur, e.Hauteur)) << e.Nom;
        const QJsonObject zones = element.value(QStringLiteral("zones")).toObject();
        for (const TypeZone& z : e.Zones) {
            // Zones with an empty name are skipped and need no rectangle.
            if (z.Nom.empty()) continue;
            const QJsonArray r = zones.value(Texte(z.Nom)).toArray();
            ASSERT_EQ(r.size(), 4) << e.Nom << " " << z.Nom;
            // The four values are x, y, width and height, and that rectangle must lie inside the
            // element's picture.
            EXPECT_TRUE(picture.rect().contains(QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt())));
        }
    }
}

}  // namespace
