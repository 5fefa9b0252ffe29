/*
 * Maps DT_ format bits onto Qt alignment flags and measures or draws cell text with them through
 * the list canvas. DrapeauxQt is the one translation shared by measuring and drawing.
 * DessinerTexte always adds DT_NOPREFIX and makes text single-line unless it wraps, while the two
 * wrappers fill the rectangle before drawing.
 */
#include "Ihm/Listes/TexteCellule.h"

#include <QFontMetrics>

int DrapeauxQt(quint32 format) {
    int drapeaux = Qt::TextDontClip;
    // Centre takes precedence over right, and right over left.
    if (format & DT_CENTER)
        drapeaux |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        drapeaux |= Qt::AlignRight;
    else
        drapeaux |= Qt::AlignLeft;
    // Wrapped text always aligns to the top, so DT_VCENTER only matters on a single line.
    if (format & DT_WORDBREAK)
        drapeaux |= Qt::TextWordWrap | Qt::AlignTop;
    else
        drapeaux |= (format & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
    return drapeaux;
}

QRect MesurerTexte(const QFont& police, const QRect& rectangle, const QString& texte, quint32 format) {
    const QFontMetrics metriques(police);
    // Without wrapping, the width is the advance of the text on one line, newlines read as spaces,
    // and the height is one line.
    if (!(format & DT_WORDBREAK)) {
        QString ligne = texte;
        ligne.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return QRect(rectangle.topLeft(), QSize(metriques.horizontalAdvance(ligne), metriques.height()));
    }
    // A very tall bound lets the wrapped height grow, so only the width limits it.
    const QRect mesure = metriques.boundingRect(QRect(rectangle.left(), rectangle.top(), rectangle.width(), 1 << 20),
                                                DrapeauxQt(format), texte);
    return QRect(rectangle.topLeft(), mesure.size());
}

void DessinerTexte(TCanevasListe& canevas, const QRect& rectangle, const QString& texte, quint32 format) {
    QRect r = rectangle;
    // With width 50 and a text advance of 60, 51 < 64: the text gets 3-pixel margins, and
    // unwrapped text also drops centring.
    if ((format & DT_CENTER) && r.width() + 1 < QFontMetrics(canevas.Police).horizontalAdvance(texte) + 4) {
        r.adjust(3, 0, -3, 0);
        if (!(format & DT_WORDBREAK)) format &= ~DT_CENTER;
    }
    format |= DT_NOPREFIX;
    if (!(format & DT_WORDBREAK)) format |= DT_SINGLELINE;
    QPainter& p = canevas.Painter();
    // Save and restore keep the font and pen set for this text from leaking into later drawing.
    p.save();
    canevas.AppliquerPolice();
    QString ligne = texte;
    if (format & DT_SINGLELINE) ligne.replace(QLatin1Char('\n'), QLatin1Char(' '));
    p.drawText(r, DrapeauxQt(format), ligne);
    p.restore();
}

void DessinerTexteAvecMarges(TCanevasListe& canevas, const QRect& rectangle, int margeH, int margeV,
                             const QString& texte, quint32 format) {
    canevas.Remplir(rectangle);
    DessinerTexte(canevas, rectangle.adjusted(margeH, margeV, -margeH, 0), texte, format);
}

void DessinerTexteCentre(TCanevasListe& canevas, const QRect& rectangle, const QString& texte, bool actif) {
    canevas.Remplir(rectangle);
    if (texte.isEmpty()) return;
    const QRect mesure = MesurerTexte(canevas.Police, rectangle, texte, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    QRect r = rectangle;
    const int a = actif ? 1 : 0;
    // Centres the box around the measured text: width 100, text 40, active gives w = 56 and 28
    // pixels in from each side; inactive gives (56 − 1) / 2 = 27.
    const int w = r.width() - mesure.width() - 4;
    if (w > 0) r.adjust((w - a) / 2, 0, -((w - a) / 2), 0);
    const int h = r.height() - mesure.height();
    if (h > 0) r.adjust(0, (h - a) / 2, 0, -((h - a) / 2));
    QPainter& p = canevas.Painter();
    const int drapeaux = DrapeauxQt(DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    if (!actif) {
        p.setFont(canevas.Police);
        p.setPen(CouleurQt(clBtnHighlight));
        p.drawText(r.translated(1, 1), drapeaux, texte);
        canevas.CouleurTexte = clBtnShadow;
    }
    canevas.AppliquerPolice();
    p.drawText(r, drapeaux, texte);
}
