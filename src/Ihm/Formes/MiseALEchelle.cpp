/*
 * Scales a widget tree by m/d, depth first. Each child's place is read before its limits change. A
 * child placed by a layout is left to that layout, whose margins and spacing are scaled instead;
 * any other child gets its place and size scaled by hand.
 */
#include "Ihm/Formes/MiseALEchelle.h"

#include <QFont>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

QSize Echelle(const QSize& taille, int m, int d) {
    // The "no maximum" value stays as it is, so a widget without a maximum keeps none.
    const auto borne = [&](int v) { return v >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : MulDiv(v, m, d); };
    return {borne(taille.width()), borne(taille.height())};
}

// The widget is an item of the layout or of one nested in it.
bool DansLaDisposition(const QLayout& disposition, const QWidget& widget) {
    for (int i = 0; i < disposition.count(); ++i) {
        QLayoutItem* item = disposition.itemAt(i);
        if (item->widget() == &widget) return true;
        if (const QLayout* interne = item->layout(); interne && DansLaDisposition(*interne, widget)) return true;
    }
    return false;
}

void MettreALEchelleDisposition(QLayout& disposition, int m, int d) {
    const QMargins marges = disposition.contentsMargins();
    disposition.setContentsMargins(MulDiv(marges.left(), m, d), MulDiv(marges.top(), m, d),
                                   MulDiv(marges.right(), m, d), MulDiv(marges.bottom(), m, d));
    // Only positive spacing is scaled; a negative spacing means the style's default.
    if (disposition.spacing() > 0) disposition.setSpacing(MulDiv(disposition.spacing(), m, d));
    for (int i = 0; i < disposition.count(); ++i)
        if (QLayout* interne = disposition.itemAt(i)->layout()) MettreALEchelleDisposition(*interne, m, d);
}

}  // namespace

int MulDiv(int valeur, int m, int d) {
    // Rounds to the nearest value, halves away from zero: 5 × 3 / 2 = 7.5 gives 8. A divisor of 0
    // gives the value unchanged.
    return d == 0 ? valeur : int(std::lround(double(valeur) * m / d));
}

void MettreALEchelleTailles(QWidget& widget, int m, int d) {
    const QSize minimum = Echelle(widget.minimumSize(), m, d);
    const QSize maximum = Echelle(widget.maximumSize(), m, d);
    // The minimum is cleared first, so the lower maximum can be set without being held by the old
    // minimum.
    widget.setMinimumSize(0, 0);
    widget.setMaximumSize(maximum);
    widget.setMinimumSize(minimum);
    MettreALEchellePolice(widget, m, d);
}

void MettreALEchellePolice(QWidget& widget, int m, int d) {
    if (!widget.testAttribute(Qt::WA_SetFont)) return;
    QFont police = widget.font();
    // Pixel sizes keep at least 1 pixel, point sizes at least 0.75 point.
    if (police.pixelSize() > 0)
        police.setPixelSize(std::max(1, MulDiv(police.pixelSize(), m, d)));
    else if (police.pointSizeF() > 0)
        police.setPointSizeF(std::max(0.75, police.pointSizeF() * m / d));
    widget.setFont(police);
}

void MettreALEchelleContenu(QWidget& widget, int m, int d) {
    if (m == d || d == 0) return;
    if (QLayout* disposition = widget.layout()) MettreALEchelleDisposition(*disposition, m, d);
    for (QWidget* enfant : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Other windows among the children are not scaled.
        if (enfant->isWindow()) continue;
        const QRect place = enfant->geometry();
        MettreALEchelleTailles(*enfant, m, d);
        // Only children that neither this widget's layout nor a layout nested in it places get
        // their place and size scaled by hand.
        if (!widget.layout() || !DansLaDisposition(*widget.layout(), *enfant))
            enfant->setGeometry(MulDiv(place.x(), m, d), MulDiv(place.y(), m, d), MulDiv(place.width(), m, d),
                                MulDiv(place.height(), m, d));
        MettreALEchelleContenu(*enfant, m, d);
    }
}
