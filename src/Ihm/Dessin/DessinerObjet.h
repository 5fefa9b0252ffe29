#pragma once
// Painting helpers: a parent's background under a control, gradients
// through several colours, diagonal hatching.

#include "Ihm/Dessin/Color.h"

#include <QList>
#include <QRect>

class QImage;
class QPainter;
class QWidget;

class THvDessinerObjet {
public:
    THvDessinerObjet() = delete;

    // Paints, in the control's coordinates, the background of its parent
    // under it (clipped to the parent), and with `peindre` the parent's own
    // painting too (not its other children). Nothing for a control without
    // parent.
    static void DoTrans(QPainter& painter, const QWidget& controle, bool peindre);

    // One gradient through the colours (two or more; one fills) over a
    // rectangle of the size of `rectangle`, placed at the painter's origin:
    // only the width and height count. Vertex k of N lies at round(w·k/(N-1))
    // across when horizontal, else at round(h·k/(N-1)) down, and the colour
    // runs linearly from vertex to vertex. System colours are resolved from
    // the fixed table first: painting never raises.
    static void DrawGradient(QPainter& painter, const QRect& rectangle, const QList<TColor>& couleurs,
                             bool horizontal);

    // Diagonal hatching inside `rectangle` of the picture: on the row r from
    // the top, the first (r + 1) mod (espacement + 1) pixels are painted, then
    // runs of `epaisseur` unpainted and `espacement` painted pixels alternate.
    // Nothing is painted when espacement < 1.
    static void DessinerHachures(QImage& image, const QRect& rectangle, int espacement, int epaisseur,
                                 TColor couleur);
};
