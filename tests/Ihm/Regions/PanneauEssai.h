#pragma once
// A control that is rounded and skinnable as the toolkit's controls are:
// QWidget first, then the two interfaces handed to their helpers. It fills
// itself with one colour and applies its outline when it paints.

#include "Ihm/Regions/Arrondi.h"
#include "Ihm/Regions/Skinnable.h"

#include <QPainter>
#include <QWidget>

class TPanneauEssai : public QWidget, public TAvecArrondi, public TAvecSkinnable {
public:
    explicit TPanneauEssai(QWidget* parent = nullptr, QColor fond = Qt::white)
        : QWidget(parent), TAvecArrondi(this), TAvecSkinnable(this), FFond(fond) {}

    // What the first paint does: the mask, from the control's rectangle.
    void AppliquerContour() { AppliquerArrondis(true, nullptr, FRegion, rect()); }

    QRegion FRegion;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), FFond);
        AppliquerArrondis(true, &painter, FRegion, rect());
    }
    void resizeEvent(QResizeEvent*) override { SetMAJRegion(true); }

private:
    QColor FFond;
};
