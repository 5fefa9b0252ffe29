#include "Plateforme/Skin/DonneesSkin.h"

#include "Plateforme/Rtl/Format.h"

#include "Plateforme/Skin/StructurePng.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QResource>

#include <atomic>

namespace {

// Each loaded skin file under a root of its own, so that two skin data may
// hold the same file, or two files, at once.
QString NouvelleRacineSkin() {
    static std::atomic<quint32> prochaine{1};
    return QStringLiteral("/skin/%1").arg(prochaine++);
}

// Every picture of a skin file fits within kCoteImageMax squared in 32 bits.
constexpr int kLimiteAllocationSkinMo = 4 * TLimitesSkin::kCoteImageMax * TLimitesSkin::kCoteImageMax / (1024 * 1024);

QString CheminDansSkin(const QString& racine, const QString& fichier) { return u':' + racine + u'/' + fichier; }

QByteArray LireManifeste(const QString& racine) {
    QFile f(CheminDansSkin(racine, QStringLiteral("manifest.json")));
    if (!f.open(QIODevice::ReadOnly)) throw ESkinInvalide(DonneesSkin_RS_ManifesteAbsent.Texte());
    // One byte past the bound is enough for the reader to refuse it.
    return f.read(TLimitesSkin::kOctetsManifesteMax + 1);
}

// A picture's bytes, empty when its chunks do not hold together (the
// decoder would allocate what they announce).
QByteArray OctetsPng(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray octets = f.readAll();
    return StructurePngValide(octets) ? octets : QByteArray();
}

QSize TaillePng(const QString& chemin) {
    QByteArray octets = OctetsPng(chemin);
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, "png");
    return lecteur.canRead() ? lecteur.size() : QSize();
}

QImage DecoderPng(const QString& chemin, const TImageManifeste& image) {
    QByteArray octets = OctetsPng(chemin);
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, "png");
    lecteur.setAllocationLimit(kLimiteAllocationSkinMo);
    QImage decodee;
    if (lecteur.size() != image.Taille || !lecteur.read(&decodee))
        throw ESkinInvalide(Format(ManifesteSkin_RS_ImageIllisible_SS.Texte(), {image.Fichier, image.Nom}));
    return decodee.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TDonneesSkin::TDonneesSkin() = default;

TDonneesSkin::~TDonneesSkin() { Vider(); }

void TDonneesSkin::ChargerFichierSkin(const QString& chemin) {
    const QString racine = NouvelleRacineSkin();
    try {
        if (!QResource::registerResource(chemin, racine)) throw ESkinInvalide(DonneesSkin_RS_PasUneRessource.Texte());
        const TManifesteSkin manifeste = LireManifesteSkin(
            LireManifeste(racine), [&](const QString& fichier) { return TaillePng(CheminDansSkin(racine, fichier)); });
        QList<QImage> images;
        QStringList noms;
        for (const TImageManifeste& image : manifeste.Images) {
            images.append(DecoderPng(CheminDansSkin(racine, image.Fichier), image));
            noms.append(image.Nom);
        }
        Vider();
        FFichier = chemin;
        FRacine = racine;
        FImages = std::move(images);
        FNomsImages = std::move(noms);
        FElements = manifeste.Elements;
    } catch (const ESkinInvalide& e) {
        QResource::unregisterResource(chemin, racine);
        throw ESkinInvalide(Format(DonneesSkin_RS_FichierRefuse_SS.Texte(), {chemin, e.Message()}));
    }
}

void TDonneesSkin::Vider() {
    if (!FRacine.isEmpty()) QResource::unregisterResource(FFichier, FRacine);
    FFichier.clear();
    FRacine.clear();
    FImages.clear();
    FNomsImages.clear();
    FElements.clear();
}

const TElementSkin* TDonneesSkin::Element(const QString& nom) const {
    for (const TElementSkin& element : FElements)
        if (element.Nom == nom) return &element;
    return nullptr;
}
