/*
 * Draws a plain-text label inside four margins. THvMarges holds the margins and repaints its
 * control on each change. ZoneTexte narrows the widget's rectangle by them, and paintEvent elides
 * the text and draws it there with the flags that Drapeaux builds.
 */
#include "Ihm/Etiquettes/Label.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

// Numbers 0 to 3 read top, left, bottom, right; any other number reads 0, and SetValeur ignores
// it.
int THvMarges::Valeur(int numero) const {
    switch (numero) {
        case 0: return FTop;
        case 1: return FLeft;
        case 2: return FBottom;
        case 3: return FRight;
        default: return 0;
    }
}

void THvMarges::SetValeur(int numero, int valeur) {
    switch (numero) {
        case 0: SetTop(valeur); break;
        case 1: SetLeft(valeur); break;
        case 2: SetBottom(valeur); break;
        case 3: SetRight(valeur); break;
        default: break;
    }
}

// Every margin setter ends here, so each change repaints the control.
void THvMarges::Changer(int& champ, int valeur) {
    champ = valeur;
    FControle.update();
}

THvCustomLabel::THvCustomLabel(QWidget* parent) : QLabel(parent), FMarges(*this) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

// Example: a 100 by 20 label with margins top 2, left 5, bottom 3, right 10 gives left 5, top 2,
// right 89, bottom 16. Margins that cross give an invalid rectangle, which is returned as an empty
// one.
QRect THvCustomLabel::ZoneTexte() const {
    QRect zone = rect();
    zone.setTop(std::max(zone.top(), FMarges.Top()));
    zone.setBottom(std::min(zone.bottom(), height() - 1 - FMarges.Bottom()));
    zone.setLeft(std::max(zone.left(), FMarges.Left()));
    zone.setRight(std::min(zone.right(), width() - 1 - FMarges.Right()));
    return zone.isValid() ? zone : QRect();
}

void THvCustomLabel::SetShowAccelChar(bool montrer) {
    FShowAccelChar = montrer;
    update();
}

void THvCustomLabel::SetEllipsisPosition(Qt::TextElideMode position) {
    FElision = position;
    update();
}

// Turning it off keeps the current size; only turning it on resizes.
void THvCustomLabel::SetAutoSize(bool automatique) {
    FAutoSize = automatique;
    if (FAutoSize) adjustSize();
}

void THvCustomLabel::SetCaption(const QString& libelle) {
    setText(libelle);
    if (FAutoSize) adjustSize();
}

int THvCustomLabel::Drapeaux() const {
    int drapeaux = int(alignment());
    drapeaux |= wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    drapeaux |= FShowAccelChar ? Qt::TextShowMnemonic : 0;
    return drapeaux;
}

void THvCustomLabel::paintEvent(QPaintEvent*) {
    const QRect zone = ZoneTexte();
    if (zone.isEmpty()) return;
    QPainter painter(this);
    painter.setClipRect(zone);
    // Without ShowAccelChar no mnemonic flag: "&" is drawn as it is.
    QString texte = text();
    // Elision applies only to single-line text and fits the zone's width, counting "&" as a
    // mnemonic only when ShowAccelChar is set.
    if (FElision != Qt::ElideNone && !wordWrap())
        texte = painter.fontMetrics().elidedText(texte, FElision, zone.width(),
                                                  FShowAccelChar ? Qt::TextShowMnemonic : 0);
    style()->drawItemText(&painter, zone, Drapeaux(), palette(), isEnabled(), texte,
                          foregroundRole());
}
