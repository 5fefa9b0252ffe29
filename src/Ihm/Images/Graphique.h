#pragma once
// Pictures of the toolkit. A picture has a class, chosen by the caller
// (bitmap, icon, PNG, JPEG), which says under which resource type of the
// language module it is found and how it is kept. Its pixels are implicitly
// shared: copies are cheap and share them until one of them is changed, so
// a picture handed out from a cache can be neither freed nor changed by the
// caller.

#include <QImage>
#include <QRgb>
#include <QString>

enum class TClasseGraphique { Bitmap, Icone, Png, Jpeg };

// The class's name, which keys the image cache ("THvPngImage"...).
QString NomClasseGraphique(TClasseGraphique classe);

class TGraphique {
public:
    explicit TGraphique(TClasseGraphique classe = TClasseGraphique::Bitmap, QImage image = {});

    TClasseGraphique Classe() const { return FClasse; }
    const QImage& Image() const { return FImage; }
    // Bitmaps are Format_RGB32 (the layout the recolouring works on); icons
    // and PNG pictures keep their alpha (Format_ARGB32).
    QImage& Image() { return FImage; }
    void SetImage(QImage image) { FImage = std::move(image); }
    bool Vide() const { return FImage.isNull(); }

    // Drawn with that colour standing for transparent.
    bool Transparent() const { return FTransparent; }
    QRgb CouleurTransparente() const { return FCouleurTransparente; }
    void RendreTransparent(QRgb couleur);

    // A picture of the same class with pixels of its own.
    TGraphique Copie() const;

private:
    TClasseGraphique FClasse;
    QImage FImage;
    bool FTransparent = false;
    QRgb FCouleurTransparente = 0;
};

// Magenta stands for transparent in every picture of the artwork.
inline constexpr QRgb kCouleurTransparenteArtwork = 0xFFFF00FF;

class THvPngImage : public TGraphique {
public:
    explicit THvPngImage(QImage image = {});
    // Sizes the bitmap to the PNG, fills it with the colour, draws the PNG
    // over it and marks it transparent with that colour.
    void InitTransparentBitmap(TGraphique& bitmap, QRgb couleurTransparente) const;
};
