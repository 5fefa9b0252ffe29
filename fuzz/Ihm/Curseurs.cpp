// A cursor's resource bytes from the language module, which can be
// refreshed over HTTP: decoded or refused, never a picture larger than the
// bound, and a hot spot always inside the picture.

#include "Ihm/CurseursSouris/CurseursNommes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    TImageCurseur curseur;
    if (!DecoderCurseur(QByteArray(reinterpret_cast<const char*>(donnees), qsizetype(taille)), curseur)) return 0;
    const QImage& image = curseur.Image;
    if (image.width() > kCoteMaxCurseur || image.height() > kCoteMaxCurseur) std::abort();
    if (!image.rect().contains(curseur.PointChaud)) std::abort();
    return 0;
}
