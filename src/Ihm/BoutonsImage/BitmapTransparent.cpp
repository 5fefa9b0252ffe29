/*
 * Turns pictures into the bitmaps flat buttons draw. A transparent PNG is flattened over the key
 * colour, and that key colour can later be knocked out to alpha zero.
 */
#include "Ihm/BoutonsImage/BitmapTransparent.h"

QImage BitmapDeGraphique(const TGraphique& image, bool transparent, QRgb couleur) {
    if (image.Classe() == TClasseGraphique::Png && transparent) {
        TGraphique bitmap;
        THvPngImage(image.Image()).InitTransparentBitmap(bitmap, couleur);
        return bitmap.Image();
    }
    return image.Image().convertToFormat(QImage::Format_RGB32);
}

QImage SansCouleurTransparente(const QImage& image, QRgb couleur) {
    QImage resultat = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to 255 on both sides, so only RGB is compared. A pixel that is already
    // partly transparent keeps its value even in the key colour.
    const QRgb cle = couleur | 0xFF000000u;
    for (int y = 0; y < resultat.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(resultat.scanLine(y));
        for (int x = 0; x < resultat.width(); ++x)
            if ((ligne[x] | 0xFF000000u) == cle && qAlpha(ligne[x]) == 255) ligne[x] = 0;
    }
    return resultat;
}
