/*
 * Static painting helpers that draw through a caller's QPainter or straight into a QImage. They
 * paint a parent's background under a control, gradients built from one-pixel lines mixed by
 * Melange, and diagonal hatching.
 */
#include "Ihm/Dessin/DessinerObjet.h"

#include "Ihm/Dessin/CouleursSysteme.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

void THvDessinerObjet::DoTrans(QPainter& painter, const QWidget& controle, bool peindre) {
    const QWidget* parent = controle.parentWidget();
    if (!parent) return;
    // Painting moves to parent coordinates, where the control's geometry lies. Save and restore
    // keep this shift and the clip from leaking to the caller.
    painter.save();
    painter.translate(-controle.pos());
    painter.setClipRect(parent->rect(), Qt::IntersectClip);
    painter.fillRect(controle.geometry(), parent->palette().brush(parent->backgroundRole()));
    if (peindre) {
        // The parent draws itself alone into a picture of the control's size.
        QImage fond(controle.size(), QImage::Format_ARGB32_Premultiplied);
        fond.fill(Qt::transparent);
        // render is non-const. Only the control's area of the parent is drawn, without children,
        // and it is placed at the control's position.
        const_cast<QWidget*>(parent)->render(&fond, QPoint(), QRegion(controle.geometry()),
                                             QWidget::DrawWindowBackground);
        painter.drawImage(controle.pos(), fond);
    }
    painter.restore();
}

namespace {

int Composante(TColor couleur, int decalage) { return int((couleur >> decalage) & 0xFF); }

// Integer steps truncate: 0 to 255 over 4 pixels gives 0, 63, 127, 191. The end colour falls on
// the next segment's first pixel.
QColor Melange(TColor debut, TColor fin, int position, int longueur) {
    if (longueur <= 0) return CouleurQt(debut);
    const auto canal = [&](int decalage) {
        const int a = Composante(debut, decalage);
        return a + (Composante(fin, decalage) - a) * position / longueur;
    };
    return QColor(canal(0), canal(8), canal(16));
}

}  // namespace

void THvDessinerObjet::DrawGradient(QPainter& painter, const QRect& rectangle, const QList<TColor>& couleurs,
                                    bool horizontal) {
    if (couleurs.isEmpty() || rectangle.isEmpty()) return;
    const int largeur = rectangle.width();
    const int hauteur = rectangle.height();
    if (couleurs.size() == 1) {
        painter.fillRect(0, 0, largeur, hauteur, CouleurQt(couleurs.front()));
        return;
    }
    const int n = int(couleurs.size());
    const int etendue = horizontal ? largeur : hauteur;
    // A width of 10 with three colours puts the vertices at 0, 5 and 10. Each segment paints [de,
    // a), so the last colour's own column lies past the edge.
    const auto sommet = [&](int k) { return int(std::lround(double(etendue) * k / (n - 1))); };
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int k = 0; k + 1 < n; ++k) {
        const TColor debut = CouleurRGB(couleurs[k]);
        const TColor fin = CouleurRGB(couleurs[k + 1]);
        const int de = sommet(k);
        const int a = sommet(k + 1);
        for (int p = de; p < a; ++p) {
            const QColor couleur = Melange(debut, fin, p - de, a - de);
            if (horizontal)
                painter.fillRect(p, 0, 1, hauteur, couleur);
            else
                painter.fillRect(0, p, largeur, 1, couleur);
        }
    }
    painter.restore();
}

void THvDessinerObjet::DessinerHachures(QImage& image, const QRect& rectangle, int espacement, int epaisseur,
                                        TColor couleur) {
    if (espacement < 1) return;
    const QRect zone = rectangle.intersected(image.rect());
    const QRgb pixel = CouleurQt(couleur).rgb();
    const int pas = std::max(epaisseur, 0);
    // x counts from the rectangle's own left edge, so the pattern stays fixed where the picture
    // clips it; only pixels inside zone are set.
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
        const int r = y - rectangle.top();
        int x = rectangle.left();
        const auto peindre = [&](int nombre) {
            for (int fin = x + nombre; x < fin; ++x)
                if (x >= zone.left() && x <= zone.right()) image.setPixel(x, y, pixel);
        };
        peindre((r + 1) % (espacement + 1));
        // espacement is at least 1, so x always advances and the loop ends. With espacement 3,
        // rows 0 to 3 begin with 1, 2, 3, then 0 painted pixels.
        while (x <= zone.right()) {
            x += pas;
            peindre(espacement);
        }
    }
}
