#pragma once
// What the skinned controls draw alike: a glyph beside its caption, the
// dotted focus rectangle, the round window region of a skinned control, and
// the captions of the skinned edits' context menu.

#include "Ihm/Dessin/Color.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

ORVO_CHAINE_RESSOURCE(HvbsUtils, Annuler, u"Annuler")
ORVO_CHAINE_RESSOURCE(HvbsUtils, Couper, u"Couper")
ORVO_CHAINE_RESSOURCE(HvbsUtils, Copier, u"Copier")
ORVO_CHAINE_RESSOURCE(HvbsUtils, Coller, u"Coller")
ORVO_CHAINE_RESSOURCE(HvbsUtils, Supprimer, u"Supprimer")
ORVO_CHAINE_RESSOURCE(HvbsUtils, SelectionnerTout, u"Sélectionner tout")

// Where the glyph stands against its caption.
enum TbsButtonLayout : quint8 {
    blGlyphLeft = 0,
    blGlyphRight = 1,
    blGlyphTop = 2,
    blGlyphBottom = 3,
};

struct TPositionsGlyphe {
    QPoint Glyphe;
    QPoint Texte;
    bool operator==(const TPositionsGlyphe&) const = default;
};

// The glyph's and caption's top-left corners in `rectangle`. Margin -1
// centres the pair; a margin of 0 or more is the glyph's distance from the
// edge it stands against. Halves are rounded towards zero.
TPositionsGlyphe CalculerPositionGlyphe(TbsButtonLayout layout, const QRect& rectangle, QSize glyphe, QSize texte,
                                        int margin, int spacing);

// The glyph strip holds `nombreGlyphes` pictures side by side (magenta
// transparent); picture `numeroGlyphe` (from 1) is drawn with the caption in
// the painter's font and pen, both one pixel lower and further right when
// `enfonce`. The caption's accelerator is underlined.
void DessinerGlypheEtTexte(QPainter& painter, const QRect& rectangle, int margin, bool enfonce, int numeroGlyphe,
                           int nombreGlyphes, const QImage& glyph, const QString& caption, TbsButtonLayout layout,
                           int spacing);

// Every other pixel of the rectangle's edge (its right and bottom lines
// included), walking clockwise from the top left, which is drawn when
// `premierPoint`. Nothing for a rectangle without width or height.
void DessinerRectanglePointille(QPainter& painter, const QRect& rectangle, TColor couleur, bool premierPoint);

// The window region of a skinned control: its round rectangle with 5 x 5
// corner ellipses.
QRegion CreerRegionControleSkin(const QWidget& controle);

// An area of a picture with magenta made transparent.
QImage ZoneTransparente(const QImage& image, const QRect& zone);
