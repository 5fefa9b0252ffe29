/*
 * Pictures are read from the language module's resource of the class's type under the upper-cased
 * name. JPEG bytes go to libjpeg, all others to Qt's reader, which accepts only PNG or BMP. Every
 * size is checked from the header before pixels are decoded, and any failure gives a blank 2 x 2
 * picture.
 */
#include "Ihm/Images/ChargementImage.h"

#include "Ihm/Images/DecodageJpeg.h"

#include "Cadre/Traduction/ChangementDeLangue.h"
#include "Plateforme/Rtl/Chaines.h"

#include "Plateforme/Skin/StructurePng.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// Four bytes a pixel for the largest allowed picture, in MiB: 16 Mi × 4 / 1 Mi = 64, the reader's
// allocation limit.
constexpr int kLimiteAllocationImageMo = int(TLimitesImage::kPixelsImageMax * 4 / (1024 * 1024));

QString TypeRessource(TClasseGraphique classe) {
    switch (classe) {
        case TClasseGraphique::Bitmap: return QStringLiteral("BITMAP");
        case TClasseGraphique::Icone: return QStringLiteral("ICON");
        case TClasseGraphique::Png: return QStringLiteral("PNG");
        case TClasseGraphique::Jpeg: return QStringLiteral("JPEG");
    }
    return {};
}

// PNG or BMP bytes, refused on their header's size before any pixel is
// allocated; the decoder's own allocation limit backs that up.
QImage DecoderPngOuBmp(const QByteArray& octets) {
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    lecteur.setAllocationLimit(kLimiteAllocationImageMo);
    const QByteArray format = lecteur.format();
    // The format is probed from the bytes, so any other format Qt could read is refused here.
    if (format != "png" && format != "bmp") return {};
    if (format == "png" && !StructurePngValide(octets)) return {};
    const QSize taille = lecteur.size();
    // The size comes from the header, before read() allocates anything.
    if (!TailleImageAdmise(taille.width(), taille.height())) return {};
    QImage image;
    return lecteur.read(&image) ? image : QImage();
}

// A blank 2 x 2 picture stands for one that cannot be loaded.
QImage ImageDeRemplacement() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

bool TailleImageAdmise(qint64 largeur, qint64 hauteur) {
    // The product is taken in 64 bits; each side may reach 8192, but 8192 × 8192 exceeds the 16 Mi
    // pixel limit, so a square stops at 4096 × 4096.
    return largeur > 0 && hauteur > 0 && largeur <= TLimitesImage::kCoteImageMax &&
           hauteur <= TLimitesImage::kCoteImageMax && largeur * hauteur <= TLimitesImage::kPixelsImageMax;
}

TGraphique DecoderImage(TClasseGraphique classe, const QByteArray& octets) {
    QImage image = classe == TClasseGraphique::Jpeg ? DecoderJpeg(octets) : DecoderPngOuBmp(octets);
    if (image.isNull()) return TGraphique(classe, ImageDeRemplacement());
    const bool alpha = classe == TClasseGraphique::Icone || classe == TClasseGraphique::Png;
    // Icons and PNG pictures keep their alpha in Format_ARGB32; bitmaps and JPEG pictures become
    // Format_RGB32.
    image.convertTo(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return TGraphique(classe, std::move(image));
}

TGraphique ChargerImageRessource(TClasseGraphique classe, const QString& nom) {
    return DecoderImage(classe, LireRessourceModule(TChangementDeLangue::ModuleDuProgramme(),
                                                   TypeRessource(classe) + u'/' + MajusculesAscii(nom)));
}

bool ExisteVarianteDaltonien(const QString&) { return false; }
