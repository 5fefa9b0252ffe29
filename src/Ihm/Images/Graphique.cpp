/*
 * A picture keeps its class beside an implicitly shared image. Copie detaches the pixels, and a
 * PNG can be flattened onto a bitmap that is marked transparent with a given colour.
 */
#include "Ihm/Images/Graphique.h"

#include <QPainter>

QString NomClasseGraphique(TClasseGraphique classe) {
    switch (classe) {
        case TClasseGraphique::Bitmap: return QStringLiteral("TBitmap");
        case TClasseGraphique::Icone: return QStringLiteral("TIcon");
        case TClasseGraphique::Png: return QStringLiteral("THvPngImage");
        case TClasseGraphique::Jpeg: return QStringLiteral("TJPEGImage");
    }
    return {};
}

TGraphique::TGraphique(TClasseGraphique classe, QImage image) : FClasse(classe), FImage(std::move(image)) {}

void TGraphique::RendreTransparent(QRgb couleur) {
    FTransparent = true;
    FCouleurTransparente = couleur;
}

TGraphique TGraphique::Copie() const {
    TGraphique copie = *this;
    // Copying *this carries the class and transparency over; QImage::copy then gives the pixels a
    // buffer of their own.
    copie.FImage = FImage.copy();
    return copie;
}

THvPngImage::THvPngImage(QImage image) : TGraphique(TClasseGraphique::Png, std::move(image)) {}

void THvPngImage::InitTransparentBitmap(TGraphique& bitmap, QRgb couleurTransparente) const {
    // An opaque background, so the PNG's alpha is blended into the fill colour.
    QImage fond(Image().size(), QImage::Format_RGB32);
    fond.fill(couleurTransparente);
    {
        QPainter peintre(&fond);
        peintre.drawImage(0, 0, Image());
    }
    bitmap.SetImage(std::move(fond));
    bitmap.RendreTransparent(couleurTransparente);
}
