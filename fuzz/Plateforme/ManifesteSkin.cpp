// The skin file's manifest over arbitrary bytes, its pictures' sizes made up
// from their names. A manifest is refused with ESkinInvalide or accepted
// whole, and what is accepted keeps every bound: counts, picture indexes,
// areas inside their pictures.

#include "Plateforme/Skin/ManifesteSkin.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Any "images/....png" exists, as large as allowed so that the seeds' areas
// fit; one whose name says "immense" is larger than allowed.
QSize TailleInventee(const QString& fichier) {
    if (!fichier.startsWith(u"images/") || !fichier.endsWith(u".png")) return {};
    if (fichier.contains(u"immense")) return QSize(TLimitesSkin::kCoteImageMax + 1, 1);
    return QSize(TLimitesSkin::kCoteImageMax, TLimitesSkin::kCoteImageMax);
}

void Verifier(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    TManifesteSkin manifeste;
    try {
        manifeste = LireManifesteSkin(QByteArray(reinterpret_cast<const char*>(donnees), qsizetype(taille)),
                                      TailleInventee);
    } catch (const ESkinInvalide&) {
        return 0;
    }
    Verifier(manifeste.Images.size() <= TLimitesSkin::kImagesMax);
    Verifier(manifeste.Elements.size() <= TLimitesSkin::kElementsMax);
    for (const TElementSkin& element : manifeste.Elements) {
        Verifier(element.Image >= 0 && element.Image < manifeste.Images.size());
        const QRect image(QPoint(0, 0), manifeste.Images.at(element.Image).Taille);
        Verifier(image.width() <= TLimitesSkin::kCoteImageMax);
        Verifier(element.Zones.size() <= TLimitesSkin::kZonesParElementMax);
        for (const QRect& zone : element.Zones) Verifier(zone.isEmpty() || image.contains(zone));
    }
    return 0;
}
