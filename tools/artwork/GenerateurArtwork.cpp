// Draws the artwork of the language module and of the skin file from the
// table of TableArtwork.h, in the colour set "Olive":
//
//     GenerateurArtwork <output folder>
//
// writes <output>/module/<TYPE>/<NAME>.<ext> with <output>/artwork.qrc (each
// file under its alias "TYPE/NAME", for the language module), and
// <output>/skin/{manifest.json, images/*.png, skin.qrc} for the skin file.
// No antialiasing, no text, gradients computed by hand: the same table gives
// the same bytes on every machine.

#include "TableArtwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace Artwork;

// Prints the message after the tool's name on standard error and ends the process at once with
// status 1, so files written before a failure stay on disk.
[[noreturn]] void Echouer(const QString& message) {
    std::fprintf(stderr, "GenerateurArtwork: %s\n", qPrintable(message));
    std::exit(1);
}

// Built from the view's pointer and length, so the view needs no terminating null; each byte
// becomes one character.
QString Texte(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// Reads red from the lowest byte, then green, then blue; bits above the third byte are ignored and
// the colour is opaque.
QColor Couleur(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// "Olive" by shade, 0 lightest to 6 darkest.
QColor Olive(int teinte) { return Couleur(kOlive[teinte]); }

// Vertical blend from one shade to another, by whole steps of the rows.
void Degrade(QImage& image, const QRect& r, QColor haut, QColor bas) {
    // Row y gets (top·(n−y) + bottom·y)/n per channel with integer division, so the first row is
    // exactly top and the last exactly bottom: for height 5, n is 4, and from 0 to 100 the middle
    // row gets 50. The max keeps n at 1 for a one-row rect, which gets the top colour alone.
    const int n = std::max(1, r.height() - 1);
    for (int y = 0; y < r.height(); ++y) {
        const auto melange = [&](int a, int b) { return (a * (n - y) + b * y) / n; };
        const QRgb p = qRgb(melange(haut.red(), bas.red()), melange(haut.green(), bas.green()),
                            melange(haut.blue(), bas.blue()));
        // Pixels are written directly rather than painted, so no antialiasing or pen rounding can
        // touch the result.
        for (int x = r.left(); x <= r.right(); ++x) image.setPixel(x, r.top() + y, p);
    }
}

// Square caps and mitre joins give line ends and corners square edges instead of rounded ones.
QPen Trait(QColor c, int epaisseur = 1) {
    QPen pen(c, epaisseur);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The motif inside `r`, in colour `c` (with `clair` for its lighter parts).
void DessinerMotif(QPainter& p, Motif motif, const QRect& r, QColor c, QColor clair) {
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const int cx = x + w / 2, cy = y + h / 2;
    // For a 16-pixel square e is 2; any side under 16 gives 1.
    const int e = std::max(1, std::min(w, h) / 8);  // line width
    // Pen and brush are reset on entry, so neither one left by an earlier case nor one set by the
    // caller reaches this motif.
    p.setPen(Trait(c, e));
    p.setBrush(Qt::NoBrush);
    // A vertical head (dy ±1) has its tip h/3 from the centre in dy's direction and its base h/8
    // on the other side, a fifth in from each edge: in a 16-pixel square at the origin pointing
    // down, tip (8, 13), base from (3, 6) to (12, 6). A horizontal head swaps the axes.
    const auto fleche = [&](int dx, int dy) {  // a filled arrow head pointing (dx, dy)
        QPolygon t;
        if (dy != 0)
            t << QPoint(cx, cy + dy * h / 3) << QPoint(x + w / 5, cy - dy * h / 8) << QPoint(x + w - 1 - w / 5, cy - dy * h / 8);
        else
            t << QPoint(cx + dx * w / 3, cy) << QPoint(cx - dx * w / 8, y + h / 5) << QPoint(cx - dx * w / 8, y + h - 1 - h / 5);
        // The fill is set for the head only and cleared after it, so strokes drawn later in the
        // same motif stay hollow.
        p.setBrush(c);
        p.drawPolygon(t);
        p.setBrush(Qt::NoBrush);
    };
    switch (motif) {
        case Motif::Croix:
            p.drawLine(x + w / 5, y + h / 5, x + w - 1 - w / 5, y + h - 1 - h / 5);
            p.drawLine(x + w - 1 - w / 5, y + h / 5, x + w / 5, y + h - 1 - h / 5);
            break;
        case Motif::Aide:
            p.drawEllipse(QRect(x + w / 5, y + 1, w - 2 * (w / 5), h / 2));
            p.drawLine(cx, y + h / 2, cx, y + 3 * h / 4 - 1);
            p.fillRect(QRect(cx - e / 2, y + h - 1 - e, e + 1, e + 1), c);
            break;
        case Motif::Outils:
            p.drawLine(x + 1, y + h - 2, x + w - 3, y + 2);
            p.drawEllipse(QRect(x + w - 1 - w / 3, y, w / 3, h / 3));
            break;
        case Motif::Photo:
            p.fillRect(QRect(x + 1, y + h / 4, w - 2, h / 2 + 1), c);
            p.setBrush(clair);
            p.drawEllipse(QRect(cx - w / 6, cy - h / 6, w / 3, h / 3));
            break;
        case Motif::Contact:
        case Motif::Personnes:
            p.setBrush(c);
            p.drawEllipse(QRect(cx - w / 8, y + 1, w / 4, h / 3));
            p.drawRect(QRect(cx - w / 4, y + h / 2, w / 2, h / 2 - 1));
            // Personnes is Contact with a second, smaller head to the right.
            if (motif == Motif::Personnes) p.drawEllipse(QRect(cx + w / 5, y + h / 6, w / 6, h / 4));
            break;
        case Motif::Punaise:
            p.setBrush(c);
            p.drawRect(QRect(x + w / 4, y + 1, w / 2, h / 3));
            p.drawLine(cx, y + h / 3, cx, y + h - 2);
            break;
        case Motif::Assistant:
            p.setBrush(clair);
            p.drawEllipse(QRect(x + w / 6, y + h / 6, 2 * w / 3, 2 * h / 3));
            p.fillRect(QRect(cx - e, cy - e, 2 * e, 2 * e), c);
            break;
        case Motif::PleinEcran:
        case Motif::Maximiser:
        case Motif::Agrandir:
            p.drawRect(QRect(x + 2, y + 2, w - 5, h - 5));
            // Adds a filled band e + 1 rows high along the top of the frame.
            p.fillRect(QRect(x + 2, y + 2, w - 4, e + 1), c);
            break;
        case Motif::Restaurer:
            // Two overlapping frames, the back one offset to the right and up.
            p.drawRect(QRect(x + w / 3, y + 2, w - w / 3 - 3, h / 2));
            p.drawRect(QRect(x + 2, y + h / 3, w / 2 + 1, h / 2));
            break;
        case Motif::Information:
        case Motif::Confirmation:
            p.setBrush(clair);
            p.drawEllipse(QRect(x + 1, y + 1, w - 3, h - 3));
            // Two filled bars in the centre column, a short one from a quarter down and a longer
            // one from the middle.
            p.fillRect(QRect(cx - e, y + h / 4, 2 * e, h / 6), c);
            p.fillRect(QRect(cx - e, y + h / 2 - 1, 2 * e, h / 3), c);
            break;
        case Motif::Carres:
            p.fillRect(r.adjusted(1, 1, -1, -1), c);
            p.fillRect(r.adjusted(3, 3, -3, -3), clair);
            break;
        case Motif::Logo:
            p.setBrush(clair);
            p.drawEllipse(QRect(cx - h / 3, y + h / 6, 2 * h / 3, 2 * h / 3));
            p.fillRect(QRect(cx - h / 8, cy - h / 8, h / 4, h / 4), c);
            break;
        // The indicator and arrow motifs are the arrow head alone, pointing left, right, up or
        // down.
        case Motif::IndicateurGauche: fleche(-1, 0); break;
        case Motif::IndicateurDroit: fleche(1, 0); break;
        case Motif::FlecheHaut: fleche(0, -1); break;
        case Motif::FlecheBas: fleche(0, 1); break;
        case Motif::Plus:
            p.fillRect(QRect(cx - e, y + h / 5, 2 * e, h - 2 * (h / 5)), c);
            p.fillRect(QRect(x + w / 5, cy - e, w - 2 * (w / 5), 2 * e), c);
            break;
        case Motif::Moins: p.fillRect(QRect(x + w / 5, cy - e, w - 2 * (w / 5), 2 * e), c); break;
        case Motif::Tri: {
            QPolygon t;
            t << QPoint(x, y + h / 3) << QPoint(x + w - 1, y + h / 3) << QPoint(cx, y + h - 1);
            p.setBrush(c);
            p.drawPolygon(t);
            break;
        }
        case Motif::Clef:
            p.drawEllipse(QRect(x + 1, y + 1, w / 2, h / 2));
            p.drawLine(x + w / 2, y + h / 2, x + w - 2, y + h - 2);
            p.drawLine(x + 3 * w / 4, y + 3 * h / 4, x + w - 2, y + h / 2);
            break;
        case Motif::Crayon:
            p.drawLine(x + 2, y + h - 3, x + w - 3, y + 2);
            p.setPen(Trait(clair, e));
            p.drawLine(x + 2, y + h - 3, x + w / 3, y + 2 * h / 3);
            break;
        case Motif::Poubelle:
            p.drawRect(QRect(x + w / 4, y + h / 4, w / 2, 2 * h / 3));
            p.drawLine(x + 1, y + h / 5, x + w - 2, y + h / 5);
            break;
        case Motif::Deployer:
            // An up head and a down head joined by a vertical line.
            fleche(0, -1);
            p.drawLine(cx, y + 2, cx, y + h - 3);
            fleche(0, 1);
            break;
        case Motif::Vide: p.drawRect(r.adjusted(2, 2, -3, -3)); break;
        case Motif::Niveau:
            // Bar i starts at x + 2 + i·w/3 and is (i + 1)·h/4 high, all ending just above the row
            // y + h − 2, so the three rise from left to right.
            for (int i = 0; i < 3; ++i) p.fillRect(QRect(x + 2 + i * w / 3, y + h - 2 - (i + 1) * h / 4, w / 4, (i + 1) * h / 4), c);
            break;
        case Motif::Points:
            for (int i = 0; i < 3; ++i) p.fillRect(QRect(x + w / 6 + i * w / 3 - e / 2, cy, e + 1, e + 1), c);
            break;
        case Motif::Selection:
            for (int i = 0; i < 3; ++i) p.drawRect(QRect(x + 2, y + 2 + i * h / 3, w - 5, h / 3 - 2));
            break;
        case Motif::Liste:
            for (int i = 0; i < 4; ++i) p.drawLine(x + 2, y + 2 + i * h / 4, x + w - 3, y + 2 + i * h / 4);
            break;
        case Motif::Parametres:
            p.drawEllipse(QRect(x + w / 4, y + h / 4, w / 2, h / 2));
            p.drawLine(cx, y + 1, cx, y + h - 2);
            p.drawLine(x + 1, cy, x + w - 2, cy);
            break;
        case Motif::Page:
        case Motif::Paysage:
            p.setBrush(clair);
            p.drawRect(r.adjusted(1, 1, -2, -2));
            for (int i = 1; i < 4; ++i) p.drawLine(x + 4, y + i * h / 4, x + w - 5, y + i * h / 4);
            break;
        case Motif::Famille:
            p.setBrush(c);
            // The middle head sits 2 pixels lower, since i % 2 is 1 only for i = 1.
            for (int i = 0; i < 3; ++i) p.drawEllipse(QRect(x + 1 + i * w / 3, y + h / 3 + (i % 2) * 2, w / 4, h / 3));
            break;
        case Motif::Reseau:
            p.drawRect(QRect(x + 1, y + 1, w / 3, h / 3));
            p.drawRect(QRect(x + w - 1 - w / 3, y + h - 1 - h / 3, w / 3 - 1, h / 3 - 1));
            p.drawLine(x + 1 + w / 6, y + 1 + h / 3, x + 1 + w / 6, cy);
            p.drawLine(x + 1 + w / 6, cy, x + w - 1 - w / 6, cy);
            p.drawLine(x + w - 1 - w / 6, cy, x + w - 1 - w / 6, y + h - 1 - h / 3);
            break;
        case Motif::Bouclier: {
            QPolygon t;
            t << QPoint(cx - h / 3, y + 2) << QPoint(cx + h / 3, y + 2) << QPoint(cx + h / 3, cy) << QPoint(cx, y + h - 2)
              << QPoint(cx - h / 3, cy);
            p.setBrush(clair);
            p.drawPolygon(t);
            break;
        }
        case Motif::Verrou:
        case Motif::Cadenas:
            p.fillRect(QRect(x + w / 5, cy, w - 2 * (w / 5), h / 2 - 1), c);
            // drawArc takes sixteenths of a degree, so 0 to 180·16 is the upper half; Verrou's arc
            // is shifted left by w/4, Cadenas's stays centred over the body.
            p.drawArc(QRect(x + w / 3 - (motif == Motif::Verrou ? w / 4 : 0), y + 1, w / 3, h / 2), 0, 180 * 16);
            break;
        case Motif::Coche:
            // The check mark uses a pen one pixel thicker than the other motifs.
            p.setPen(Trait(c, e + 1));
            p.drawLine(x + 2, cy, cx - 1, y + h - 3);
            p.drawLine(cx - 1, y + h - 3, x + w - 2, y + 2);
            break;
        case Motif::Batiment:
            p.drawRect(QRect(x + w / 5, y + h / 4, w - 2 * (w / 5), h - h / 4 - 2));
            for (int i = 0; i < 2; ++i) p.fillRect(QRect(x + w / 3 + i * w / 5, y + h / 2, w / 8 + 1, h / 8 + 1), c);
            break;
        case Motif::Maison: {
            QPolygon t;
            t << QPoint(cx, y + h / 6) << QPoint(x + w / 6, cy) << QPoint(x + w - 1 - w / 6, cy);
            p.setBrush(c);
            p.drawPolygon(t);
            p.setBrush(clair);
            p.drawRect(QRect(x + w / 4, cy, w / 2, h / 3));
            break;
        }
        case Motif::Fleche: {
            QPolygon t;
            t << QPoint(x, y) << QPoint(x, y + h - 1) << QPoint(x + w / 3, y + 2 * h / 3) << QPoint(x + 2 * w / 3, y + 2 * h / 3);
            // Fleche, Main, Pinceau, Horloge and Fichier outline in black whatever c is; Fleche
            // and Main ignore c entirely, the others use it only for the brush tip, the clock
            // hands or the file's band.
            p.setPen(Trait(Qt::black));
            p.setBrush(Qt::white);
            p.drawPolygon(t);
            break;
        }
        case Motif::Main:
            p.setPen(Trait(Qt::black));
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRect(x + w / 5, y + h / 3, 3 * w / 5, h / 2), 3, 3);
            for (int i = 0; i < 4; ++i) p.drawRect(QRect(x + w / 5 + i * 3 * w / 20, y + h / 8, w / 8, h / 4));
            break;
        case Motif::Pinceau:
            p.setPen(Trait(Qt::black));
            p.setBrush(c);
            p.drawPolygon(QPolygon({QPoint(x, y + h - 1), QPoint(x + w / 4, y + h - 1 - h / 8), QPoint(x + w / 8, y + h - 1 - h / 4)}));
            // The handle takes a fixed brown whatever c is.
            p.setBrush(QColor(160, 100, 40));
            p.drawPolygon(QPolygon({QPoint(x + w / 8, y + h - 1 - h / 4), QPoint(x + w / 4, y + h - 1 - h / 8),
                                    QPoint(x + w - 1, y + h / 4), QPoint(x + 3 * w / 4, y)}));
            break;
        case Motif::Interdit:
            p.setPen(Trait(c, e));
            p.setBrush(Qt::white);
            p.drawEllipse(r.adjusted(e, e, -e - 1, -e - 1));
            p.drawLine(x + w / 4, y + h / 4, x + w - 1 - w / 4, y + h - 1 - h / 4);
            break;
        case Motif::Horloge:
            p.setPen(Trait(Qt::black));
            p.setBrush(Qt::white);
            // The face is inset by a quarter at the top and left and by one pixel at the bottom
            // and right, so it fills only the lower-right part of the rect.
            p.drawEllipse(r.adjusted(w / 4, h / 4, -1, -1));
            p.setPen(Trait(c, 2));
            p.drawLine(x + 5 * w / 8, y + 5 * h / 8, x + 5 * w / 8, y + 3 * h / 8);
            p.drawLine(x + 5 * w / 8, y + 5 * h / 8, x + 3 * w / 4, y + 5 * h / 8);
            break;
        case Motif::Fichier:
            p.setPen(Trait(Qt::black));
            p.setBrush(Qt::white);
            // The sheet starts at the rect's centre and covers a third of its width.
            p.drawRect(QRect(x + w / 2, y + h / 2, w / 3, 2 * h / 5));
            p.fillRect(QRect(x + w / 2 + 2, y + h / 2 + 2, w / 3 - 3, h / 8), c);
            break;
    }
}

// A cursor: the motif alone (pointing ones draw the arrow first) on full
// transparency.
QImage DessinerCurseur(const TypeArtwork& a) {
    QImage image(a.Largeur, a.Hauteur, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QColor teinte = Couleur(a.Teinte);
    // A hot spot within the top-left 4×4 pixels marks a pointing cursor: unless the motif is the
    // arrow itself, the arrow goes in the top-left 14×22 and the motif in the 18×18 square at (14,
    // 14); otherwise the motif fills the whole picture.
    const bool pointeur = a.HotSpotX < 4 && a.HotSpotY < 4;
    if (pointeur && a.Dessin != Motif::Fleche) DessinerMotif(p, Motif::Fleche, QRect(0, 0, 14, 22), teinte, teinte);
    const QRect zone = pointeur && a.Dessin != Motif::Fleche ? QRect(14, 14, 18, 18) : QRect(0, 0, a.Largeur, a.Hauteur);
    // A cursor's light parts are white, not an Olive shade.
    DessinerMotif(p, a.Dessin, zone, teinte, QColor(Qt::white));
    p.end();
    // The hot spot goes with the picture as two text entries under these keys.
    image.setText(QStringLiteral("HotSpotX"), QString::number(a.HotSpotX));
    image.setText(QStringLiteral("HotSpotY"), QString::number(a.HotSpotY));
    return image;
}

// One picture of a strip in its state: the six pictures of a flat button
// (normal, hot, down, disabled, down and hot, held), or the only one.
void DessinerImage(QImage& image, const QRect& r, const TypeArtwork& a, int etat) {
    QPainter p(&image);
    // A JPEG gets no frame: a gradient from shade 0 to shade 3 over the whole rect, then the motif
    // in a square as tall as the rect, centred across it, in shade 6 with shade 1 for light parts;
    // for a 100×40 rect the square covers columns 29 to 68.
    if (a.Type == TypeRessource::Jpeg) {
        // The painter is ended before Degrade writes pixels directly and a new one is opened
        // after, so no painter is active on the image while its pixels change.
        p.end();
        Degrade(image, r, Olive(0), Olive(3));
        QPainter q(&image);
        DessinerMotif(q, a.Dessin, QRect(r.center().x() - r.height() / 2, r.y(), r.height(), r.height()), Olive(6), Olive(1));
        return;
    }
    const bool bouton = a.Images > 1;
    // Buttons always get a framed gradient background; of the single pictures only Information,
    // Confirmation and Logo do, the others keep the strip's flat fill.
    if (bouton || a.Dessin == Motif::Information || a.Dessin == Motif::Confirmation || a.Dessin == Motif::Logo) {
        // Row etat gives the top and bottom shades, and etat is the picture's index in the strip,
        // so a button strip must hold at most six pictures.
        static const int kFond[6][2] = {{0, 2}, {1, 3}, {2, 4}, {0, 1}, {3, 5}, {2, 5}};  // shades: top, bottom
        const QRect fond = r.adjusted(1, 1, -1, -1);
        // Same pattern as the JPEG branch: the painter is closed around Degrade and reopened for
        // the frame.
        p.end();
        Degrade(image, fond, Olive(kFond[etat][0]), Olive(kFond[etat][1]));
        p.begin(&image);
        p.setPen(Trait(Olive(etat == 3 ? 3 : 6)));
        // The frame takes the rect's outermost pixels, shade 3 when disabled and 6 otherwise,
        // around the gradient inset by one.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    // For a 16-pixel picture the margin is 2 on each side, leaving the motif a 12-pixel square.
    const int marge = std::max(1, std::min(r.width(), r.height()) / 6);
    // Disabled pictures draw in shade 3, the two down states (2 and 4) in shade 5, all others in
    // shade 6.
    const QColor trait = etat == 3 ? Olive(3) : Olive(etat == 2 || etat == 4 ? 5 : 6);
    DessinerMotif(p, a.Dessin, r.adjusted(marge, marge, -marge, -marge), trait, Olive(etat == 3 ? 1 : 2));
}

QImage DessinerArtwork(const TypeArtwork& a) {
    if (a.Type == TypeRessource::Curseur) return DessinerCurseur(a);
    // Pictures sit side by side: six 16-pixel pictures make a 96×16 image, picture 3 in columns 48
    // to 63. The fill comes first, so pixels no picture touches keep the entry's background
    // colour.
    QImage image(a.Largeur * a.Images, a.Hauteur, QImage::Format_RGB32);
    image.fill(Couleur(a.Fond));
    for (int i = 0; i < a.Images; ++i) DessinerImage(image, QRect(i * a.Largeur, 0, a.Largeur, a.Hauteur), a, i);
    return image;
}

// The skin element's picture: each zone drawn for what its name says.
QImage DessinerElement(const TypeElementSkin& e) {
    QImage image(e.Largeur, e.Hauteur, QImage::Format_RGB32);
    // Magenta fills everything first, so skipped zones and the gaps between zones stay magenta.
    image.fill(Couleur(kMagenta));
    for (const TypeZone& z : e.Zones) {
        // Unnamed and "client" zones are not drawn; EcrireSkin still lists "client" in the
        // manifest but leaves unnamed zones out.
        if (z.Nom.empty() || z.Nom == "client") continue;
        const QRect r(z.X, z.Y, z.L, z.H);
        // Every other name, "barre" and "piste" included, takes state 0.
        const int etat = z.Nom == "actif" ? 1 : z.Nom == "enfonce" ? 2 : z.Nom == "desactive" ? 3 : 0;
        static const int kFond[4][2] = {{0, 3}, {1, 4}, {3, 5}, {1, 2}};
        // Each drawn zone of the "puce" element becomes a filled shade-4 ellipse with no outline,
        // whatever its name.
        if (e.Nom == "puce") {
            QPainter p(&image);
            p.setPen(Qt::NoPen);
            p.setBrush(Olive(4));
            p.drawEllipse(r.adjusted(0, 0, -1, -1));
            continue;
        }
        // A "piste" zone is a flat shade-1 fill with no frame.
        if (z.Nom == "piste") {
            Degrade(image, r, Olive(1), Olive(1));
            continue;
        }
        // For "barre" the bottom shade is forced to 6 instead of the state's own.
        Degrade(image, r, Olive(kFond[etat][0]), Olive(z.Nom == "barre" ? 6 : kFond[etat][1]));
        QPainter p(&image);
        p.setPen(Trait(Olive(etat == 3 ? 3 : 6)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // Arrow zones get their head in the zone inset by 4 pixels, in shade 6 for both the motif
        // and its light parts.
        const QRect dedans = r.adjusted(4, 4, -4, -4);
        const QColor c = Olive(6);
        if (z.Nom == "haut") DessinerMotif(p, Motif::FlecheHaut, dedans, c, c);
        if (z.Nom == "bas") DessinerMotif(p, Motif::FlecheBas, dedans, c, c);
        if (z.Nom == "gauche") DessinerMotif(p, Motif::IndicateurGauche, dedans, c, c);
        if (z.Nom == "droite") DessinerMotif(p, Motif::IndicateurDroit, dedans, c, c);
    }
    return image;
}

void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    // A failed open and a short write both end the process through Echouer.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
        Echouer(QStringLiteral("cannot write %1").arg(chemin));
}

void EcrireImage(const QString& chemin, const QImage& image, const char* format) {
    QImageWriter writer(chemin, format);
    // Only the JPEG writer takes a quality; a fixed value keeps the encoding the same from run to
    // run.
    if (qstrcmp(format, "jpg") == 0) writer.setQuality(90);
    if (!writer.write(image)) Echouer(QStringLiteral("cannot write %1: %2").arg(chemin, writer.errorString()));
}

// Each line already ends with its own newline, so the lines are joined with nothing between;
// prefix "/" puts every file at the resource root under its alias.
QString Qrc(const QStringList& lignes) {
    return QStringLiteral("<RCC>\n  <qresource prefix=\"/\">\n") + lignes.join(QString()) +
           QStringLiteral("  </qresource>\n</RCC>\n");
}

QString LigneQrc(const QString& alias, const QString& fichier) {
    // Alias and path go through toHtmlEscaped, so &, <, > or a quote in a name cannot break the
    // XML.
    return QStringLiteral("    <file alias=\"%1\">%2</file>\n").arg(alias.toHtmlEscaped(), fichier.toHtmlEscaped());
}

void EcrireModule(const QDir& sortie) {
    QStringList lignes;
    // An entry of type T named n goes to module/T/N.png (N.jpg for a JPEG), N being n in capitals,
    // and its qrc line aliases it as T/N; paths are relative to the output folder, where
    // artwork.qrc is written.
    for (const TypeArtwork& a : kTable) {
        const QString type = Texte(NomType(a.Type));
        const QString nom = Texte(a.Nom).toUpper();  // Latin-1 names: the ASCII mapping
        const bool jpeg = a.Type == TypeRessource::Jpeg;
        const QString fichier = QStringLiteral("module/%1/%2.%3").arg(type, nom, jpeg ? QStringLiteral("jpg") : QStringLiteral("png"));
        // mkpath also succeeds when the folder already exists, so entries of the same type reuse
        // it.
        if (!sortie.mkpath(QStringLiteral("module/") + type)) Echouer(QStringLiteral("cannot create %1").arg(type));
        EcrireImage(sortie.filePath(fichier), DessinerArtwork(a), jpeg ? "jpg" : "png");
        lignes << LigneQrc(type + u'/' + nom, fichier);
    }
    Ecrire(sortie.filePath(QStringLiteral("artwork.qrc")), Qrc(lignes).toUtf8());
}

QJsonArray Rectangle(const TypeZone& z) { return {z.X, z.Y, z.L, z.H}; }

void EcrireSkin(const QDir& sortie) {
    if (!sortie.mkpath(QStringLiteral("skin/images"))) Echouer(QStringLiteral("cannot create skin/images"));
    QJsonArray images, elements;
    // manifest.json is the first file of skin.qrc, and every path in it is relative to skin/,
    // where skin.qrc is written.
    QStringList lignes{LigneQrc(QStringLiteral("manifest.json"), QStringLiteral("manifest.json"))};
    for (const TypeElementSkin& e : kElementsSkin) {
        const QString nom = Texte(e.Nom);
        const QString fichier = QStringLiteral("images/%1.png").arg(nom);
        EcrireImage(sortie.filePath(QStringLiteral("skin/") + fichier), DessinerElement(e), "png");
        lignes << LigneQrc(fichier, fichier);
        QJsonObject zones;
        for (const TypeZone& z : e.Zones)
            if (!z.Nom.empty()) zones.insert(Texte(z.Nom), Rectangle(z));
        // "image" is read from the images array before the append below, so element k points at
        // picture k: the third element gets 2.
        QJsonObject element{{"nom", nom}, {"image", images.size()}, {"zones", zones}};
        if (e.AvecPoliceEtCouleurs) {
            // Elements flagged AvecPoliceEtCouleurs all get the same fixed font and state colours;
            // the others have neither key.
            element.insert("police", QJsonObject{{"nom", "Tahoma"}, {"hauteur", 8}, {"gras", false}, {"italique", false}, {"souligne", false}});
            element.insert("couleurs", QJsonObject{{"normal", "#000000"}, {"actif", "#000000"}, {"enfonce", "#000000"}, {"desactive", "#808080"}});
        }
        images.append(QJsonObject{{"nom", nom}, {"fichier", fichier}});
        elements.append(element);
    }
    const QJsonObject manifeste{{"format", 1}, {"images", images}, {"elements", elements}};
    // QJsonObject keeps its keys sorted, so the key order in the written manifest does not depend
    // on insertion order.
    Ecrire(sortie.filePath(QStringLiteral("skin/manifest.json")), QJsonDocument(manifeste).toJson(QJsonDocument::Indented));
    Ecrire(sortie.filePath(QStringLiteral("skin/skin.qrc")), Qrc(lignes).toUtf8());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);  // the JPEG writer is a plugin
    // Exactly one argument, the output folder; any other count prints the usage and exits with 1.
    if (argc != 2) Echouer(QStringLiteral("usage: GenerateurArtwork <output folder>"));
    QDir sortie(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the output folder itself, with any missing parents, before the module
    // and skin subfolders are made inside it.
    if (!sortie.mkpath(QStringLiteral("."))) Echouer(QStringLiteral("cannot create %1").arg(sortie.path()));
    // The module is written before the skin; each creates its own subfolder and its own qrc file.
    EcrireModule(sortie);
    EcrireSkin(sortie);
    return 0;
}
