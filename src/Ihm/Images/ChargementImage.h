#pragma once
// Pictures by name from the language module: a bitmap, icon or PNG picture
// from the resource of type "BITMAP", "ICON" or "PNG" (PNG or BMP bytes), a
// JPEG picture from "JPEG". The module may have been refreshed from a
// server, so a picture is decoded only when its header announces at most
// kCoteImageMax pixels a side and kPixelsImageMax pixels in all; what is
// missing, unreadable or too large gives a blank 2 x 2 picture of the class
// asked for. Loading never fails.

#include "Ihm/Images/Graphique.h"

#include <QByteArray>

struct TLimitesImage {
    static constexpr qint32 kCoteImageMax = 8192;
    static constexpr qint64 kPixelsImageMax = 16 * 1024 * 1024;
};

// Whether a picture of that size, read from its header, may be decoded.
bool TailleImageAdmise(qint64 largeur, qint64 hauteur);

TGraphique ChargerImageRessource(TClasseGraphique classe, const QString& nom);

// Whether the picture of that name has a colour-blind variant; none has one
// in this program, so the answer is always false.
bool ExisteVarianteDaltonien(const QString& cle);

// The same from the resource's bytes.
TGraphique DecoderImage(TClasseGraphique classe, const QByteArray& octets);
