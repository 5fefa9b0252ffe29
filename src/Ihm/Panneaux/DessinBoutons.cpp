/*
 * Places a button's glyph and caption and draws them, draws the dotted focus edge, and builds a
 * skinned control's round region. DessinerGlypheEtTexte takes the glyph cell from the strip (its
 * width divided by the glyph count), measures the caption without its '&' markers, asks
 * CalculerPositionGlyphe for both corners and moves them when pressed. It then draws the caption,
 * and after it the chosen picture, cut out by ZoneTransparente. The functions share no state: each
 * works only on the painter, image or widget it is given.
 */
#include "Ihm/Panneaux/DessinBoutons.h"

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Regions/RegionArrondie.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

TPositionsGlyphe CalculerPositionGlyphe(TbsButtonLayout layout, const QRect& rectangle, QSize glyphe, QSize texte,
                                        int margin, int spacing) {
    const int gw = glyphe.width(), gh = glyphe.height(), tw = texte.width(), th = texte.height();
    const int s = spacing, m = margin;
    const int gauche = rectangle.left(), haut = rectangle.top();
    // droite and bas lie one past right() and bottom(), so with margin 0 a right or bottom glyph
    // ends flush on the last pixel: in a 100-wide rectangle at 0, a 16-wide glyph starts at x 84.
    const int droite = rectangle.left() + rectangle.width(), bas = rectangle.top() + rectangle.height();
    const int cx = gauche + rectangle.width() / 2, cy = haut + rectangle.height() / 2;
    TPositionsGlyphe p;
    switch (layout) {
        case blGlyphRight:
            p.Glyphe = {droite - gw - m, cy - gh / 2};
            p.Texte = {p.Glyphe.x() - s - tw, cy - th / 2};
            // The centred case replaces only the coordinate along the layout's axis. The other
            // coordinate stays centred on cy (or cx) as set above.
            if (m == -1) {
                p.Texte.setX(cx - (gw + tw + s) / 2);
                p.Glyphe.setX(cx + (gw + tw + s) / 2 - gw);
            }
            break;
        case blGlyphTop:
            p.Glyphe = {cx - gw / 2, haut + m};
            p.Texte = {cx - tw / 2, haut + m + gh + s};
            if (m == -1) {
                p.Glyphe.setY(cy - (th + gh + s) / 2);
                p.Texte.setY(cy + (th + gh + s) / 2 - th);
            }
            break;
        case blGlyphBottom:
            p.Glyphe = {cx - gw / 2, bas - gh - m};
            p.Texte = {cx - tw / 2, p.Glyphe.y() - s - th};
            if (m == -1) {
                p.Texte.setY(cy - (th + gh + s) / 2);
                p.Glyphe.setY(cy + (th + gh + s) / 2 - gh);
            }
            break;
        case blGlyphLeft:
        default:
            p.Glyphe = {gauche + m, cy - gh / 2};
            p.Texte = {gauche + m + gw + s, cy - th / 2};
            // Example: rectangle (0,0,100,20), glyph 16x16, caption 40x13, spacing 4, margin -1.
            // cx is 50 and the pair is 60 wide, so the glyph goes to x 20 and the caption to x 40;
            // y is 2 for the glyph and 4 for the caption (13/2 rounds to 6).
            if (m == -1) {
                p.Glyphe.setX(cx - (gw + tw + s) / 2);
                p.Texte.setX(cx + (gw + tw + s) / 2 - tw);
            }
            break;
    }
    return p;
}

QImage ZoneTransparente(const QImage& image, const QRect& zone) {
    // Converting to ARGB32 lets a pixel get alpha 0 and lets each scan line be read as QRgb
    // values. The mask drops the alpha byte, so a key pixel matches whatever its alpha is.
    QImage copie = image.copy(zone).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < copie.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(copie.scanLine(y));
        for (int x = 0; x < copie.width(); ++x)
            if ((ligne[x] & 0x00FFFFFF) == 0x00FF00FF) ligne[x] = 0;
    }
    return copie;
}

void DessinerGlypheEtTexte(QPainter& painter, const QRect& rectangle, int margin, bool enfonce, int numeroGlyphe,
                           int nombreGlyphes, const QImage& glyph, const QString& caption, TbsButtonLayout layout,
                           int spacing) {
    QSize glyphe;
    // Without an image or with a count of 0 the glyph size stays an invalid QSize. The check
    // before drawImage then skips the picture, and only the caption is drawn.
    if (!glyph.isNull() && nombreGlyphes > 0) glyphe = QSize(glyph.width() / nombreGlyphes, glyph.height());
    const QFontMetrics mesure(painter.font());
    // The width leaves out '&' because the mnemonic marker is not drawn. The caption passed to
    // drawText keeps it, so TextShowMnemonic can underline the next letter.
    const QSize texte(mesure.horizontalAdvance(QString(caption).remove(QLatin1Char('&'))), mesure.height());
    TPositionsGlyphe p = CalculerPositionGlyphe(layout, rectangle, glyphe, texte, margin, spacing);
    if (enfonce) {
        p.Glyphe += QPoint(1, 1);
        p.Texte += QPoint(1, 1);
    }
    // The box is two pixels wider than the measured caption, and AlignCenter centres the caption
    // inside it.
    painter.drawText(QRect(p.Texte, QSize(texte.width() + 2, texte.height())),
                     Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, caption);
    if (glyphe.width() > 0 && glyphe.height() > 0 && numeroGlyphe >= 1 && numeroGlyphe <= nombreGlyphes)
        painter.drawImage(p.Glyphe,
                          ZoneTransparente(glyph, QRect((numeroGlyphe - 1) * glyphe.width(), 0, glyphe.width(),
                                                        glyphe.height())));
}

void DessinerRectanglePointille(QPainter& painter, const QRect& rectangle, TColor couleur, bool premierPoint) {
    const int l = rectangle.left(), t = rectangle.top(), r = rectangle.right(), b = rectangle.bottom();
    // right() is left() + width - 1, so a rectangle one pixel wide or high also draws nothing, as
    // does an empty one.
    if (r <= l || b <= t) return;
    const QColor c = CouleurQt(couleur);
    bool dessine = premierPoint;
    const auto pas = [&](int x, int y) {
        if (dessine) painter.fillRect(x, y, 1, 1, c);
        dessine = !dessine;
    };
    // The four walks visit each edge pixel exactly once, so the on/off alternation carries on
    // around the corners. Example: l 0, r 3, t 0, b 2 gives 4 + 2 + 3 + 1 = 10 pixels.
    for (int x = l; x <= r; ++x) pas(x, t);
    for (int y = t + 1; y <= b; ++y) pas(r, y);
    for (int x = r - 1; x >= l; --x) pas(x, b);
    for (int y = b - 1; y > t; --y) pas(l, y);
}

QRegion CreerRegionControleSkin(const QWidget& controle) {
    return RegionRectangleArrondi(0, 0, controle.width() + 1, controle.height() + 1, 5, 5);
}
