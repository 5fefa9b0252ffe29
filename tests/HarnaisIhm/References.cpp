/*
 * Checks a widget's picture against a stored PNG reference. ComparerAReference first validates the
 * name and loads the reference when its file exists. It then takes one of three paths: rewrite the
 * reference when the environment asks, fail when the reference is missing, or compare the two
 * through Comparer. Comparer builds a difference picture, colouring each pixel, and counts the
 * pixels within and beyond the tolerance. From the sizes and that count the caller either deletes
 * the artefacts on success or writes the actual, reference and diff pictures on failure.
 */
#include "HarnaisIhm/References.h"

#include "Ihm/Dessin/Capture.h"

#include "HarnaisIhm/ApplicationEssai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The opaque red and yellow of the diff picture, with alpha at FF, so the marks show over the
// faded reference.
constexpr QRgb kDiffHorsTolerance = 0xFFFF0000;
constexpr QRgb kDiffDansTolerance = 0xFFFFD700;

// The pattern rejects an empty name, a leading, trailing or doubled '/', and any '.', so "../x"
// cannot reach outside the references folder. "Regions/coins_defaut" passes; "Regions//x" fails.
bool NomReferenceValide(const QString& nom) {
    static const QRegularExpression motif(QStringLiteral("^[A-Za-z0-9_-]+(/[A-Za-z0-9_-]+)*$"));
    return motif.match(nom).hasMatch();
}

// Only the exact value "1" switches to writing; any other value keeps comparing.
bool EcritureDemandee() { return qgetenv("ORVO_REFERENCES_ECRIRE") == "1"; }

QString CheminReference(const QString& nom) { return DossiersHarnais().References + u'/' + nom + QStringLiteral(".png"); }
QString CheminArtefact(const QString& nom, const char* sorte) {
    return DossiersHarnais().Artefacts + u'/' + nom + u'.' + QLatin1String(sorte) + QStringLiteral(".png");
}

// The parent folder is created first so that a nested name such as "Regions/x" can be saved. The
// result is false when either step fails.
bool Enregistrer(const QImage& image, const QString& chemin) {
    return QDir().mkpath(QFileInfo(chemin).absolutePath()) && image.save(chemin, "PNG");
}

// Returns the largest difference over the four channels, from 0 to 255. For example,
// (10,20,30,255) against (12,20,60,255) gives 30, which is within the tolerant limit of 32.
int EcartCanal(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// Maps any pixel to a light grey from 192 to 255: grey 0 gives 192 and grey 255 gives 192+63 =
// 255. Matching areas stay recognisable but fade behind the red and yellow marks.
QRgb Estompe(QRgb p) {
    const int gris = qGray(p);
    const int c = 192 + gris / 4;
    return qRgb(c, c, c);
}

struct TEcarts {
    qint64 HorsTolerance = 0;
    qint64 DansTolerance = 0;
    QImage Difference;
};

// Walks the union of both sizes, so a size mismatch shows as red margins, each counted beyond the
// tolerance. For example, 12×10 against 10×10 adds 20 red pixels.
TEcarts Comparer(const QImage& actuelle, const QImage& reference, int tolerance) {
    TEcarts e;
    const int l = std::max(actuelle.width(), reference.width());
    const int h = std::max(actuelle.height(), reference.height());
    e.Difference = QImage(l, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* sortie = reinterpret_cast<QRgb*>(e.Difference.scanLine(y));
        for (int x = 0; x < l; ++x) {
            if (!actuelle.rect().contains(x, y) || !reference.rect().contains(x, y)) {
                sortie[x] = kDiffHorsTolerance;
                ++e.HorsTolerance;
                continue;
            }
            const QRgb a = actuelle.pixel(x, y);
            const QRgb r = reference.pixel(x, y);
            const int ecart = EcartCanal(a, r);
            if (ecart == 0) {
                sortie[x] = Estompe(r);
            } else if (ecart <= tolerance) {
                sortie[x] = kDiffDansTolerance;
                ++e.DansTolerance;
            } else {
                sortie[x] = kDiffHorsTolerance;
                ++e.HorsTolerance;
            }
        }
    }
    return e;
}

}  // namespace

QImage Capturer(QWidget& widget) { return CapturerWidget(widget); }

::testing::AssertionResult ComparerAReference(const QImage& image, const QString& nom, TComparaison mode) {
    // The name is checked before any path is built from it.
    if (!NomReferenceValide(nom))
        return ::testing::AssertionFailure() << "bad reference name \"" << nom.toStdString()
                                             << "\": letters, digits, '_', '-', folders split by '/'";
    if (image.isNull()) return ::testing::AssertionFailure() << "null picture for reference " << nom.toStdString();
    // Both pictures are converted to Format_ARGB32 so that pixel values and equality compare in
    // one format, whatever the caller's format.
    const QImage actuelle = image.convertToFormat(QImage::Format_ARGB32);
    const QString chemin = CheminReference(nom);
    QImage reference;
    const bool presente = QFileInfo::exists(chemin);
    // An existing but unreadable file fails here, even in writing mode, instead of being treated
    // as missing or overwritten.
    if (presente && !reference.load(chemin, "PNG"))
        return ::testing::AssertionFailure() << "unreadable reference " << chemin.toStdString();
    reference = reference.convertToFormat(QImage::Format_ARGB32);

    if (EcritureDemandee()) {
        // Rewritten only when it changes, so that reviewing shows real changes.
        if (presente && reference == actuelle) return ::testing::AssertionSuccess();
        // The picture is saved as given, not as its converted copy.
        if (!Enregistrer(image, chemin))
            return ::testing::AssertionFailure() << "cannot write reference " << chemin.toStdString();
        std::fprintf(stderr, "reference written, to review: %s\n", qPrintable(chemin));
        return ::testing::AssertionSuccess();
    }

    const QString artefactActuel = CheminArtefact(nom, "actual");
    if (!presente) {
        // The taken picture is still saved so it can be inspected; the test fails whether or not
        // that save works.
        Enregistrer(image, artefactActuel);
        return ::testing::AssertionFailure()
               << "missing reference " << chemin.toStdString() << " (picture taken: " << artefactActuel.toStdString()
               << "); run with ORVO_REFERENCES_ECRIRE=1, review and commit it";
    }

    // In exact mode both limits are 0, so one differing pixel fails. In tolerant mode a 150×10
    // picture allows 1500*5/1000 = 7 pixels, since 7.5 is rounded down.
    const int tolerance = mode == TComparaison::Exacte ? 0 : kToleranceCanal;
    const qint64 pixels = qint64(actuelle.width()) * actuelle.height();
    const qint64 permis = mode == TComparaison::Exacte ? 0 : pixels * kPixelsHorsToleranceParMille / 1000;
    const TEcarts ecarts = Comparer(actuelle, reference, tolerance);
    // A size mismatch fails whatever the count.
    const bool memeTaille = actuelle.size() == reference.size();
    if (memeTaille && ecarts.HorsTolerance <= permis) {
        // On success the artefacts of an earlier failing run are removed, so the folder shows only
        // current failures.
        for (const char* sorte : {"actual", "reference", "diff"}) QFile::remove(CheminArtefact(nom, sorte));
        return ::testing::AssertionSuccess();
    }

    Enregistrer(image, artefactActuel);
    Enregistrer(reference, CheminArtefact(nom, "reference"));
    Enregistrer(ecarts.Difference, CheminArtefact(nom, "diff"));
    auto echec = ::testing::AssertionFailure();
    echec << "picture differs from reference " << chemin.toStdString() << ": ";
    // A size mismatch is reported instead of the pixel counts.
    if (!memeTaille)
        echec << "size " << actuelle.width() << "x" << actuelle.height() << " instead of " << reference.width() << "x"
              << reference.height();
    else
        echec << ecarts.HorsTolerance << " pixel(s) beyond the tolerance (" << permis << " allowed), "
              << ecarts.DansTolerance << " within it";
    echec << "; see " << QDir(DossiersHarnais().Artefacts).filePath(nom).toStdString()
          << ".{actual,reference,diff}.png";
    return echec;
}
