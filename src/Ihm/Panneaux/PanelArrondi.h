#pragma once
// The panel with rounded corners the title bands and the skinned lists stand
// on: its own font ("Arial" 8), no bevel, the colour of its container until
// one is given, and a THvCustomArrondi (radius 8, every corner but the top
// left, following its rounded container, a 1-pixel border when asked) whose
// region is recomputed at the first paint after a resize.

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Regions/Arrondi.h"

#include <QRegion>
#include <QString>
#include <QWidget>

class THvCustomPanelArrondi : public QWidget, public TAvecArrondi {
public:
    explicit THvCustomPanelArrondi(QWidget* parent = nullptr);

    // Without a colour of its own the panel shows its container's.
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool suivre);
    TColor Color() const { return FColor; }
    void SetColor(TColor couleur);

    // Drawn centred, as plain text.
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    const QRegion& Region() const { return FRegion; }

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    QString FCaption;
    QRegion FRegion;  // what the helper computed
};

// The published panel: its colour is the button face until one is given.
class THvPanelArrondi : public THvCustomPanelArrondi {
public:
    explicit THvPanelArrondi(QWidget* parent = nullptr) : THvCustomPanelArrondi(parent) { SetColor(clBtnFace); }
};
