/*
 * A skinned panel: the skin element's "normal" zone stretched over the control, or without an
 * element a button-face fill and shadow border, then the caption on one line, grey when disabled;
 * the edit variant differs only by its bold font.
 */
#include "Ihm/ControlesSkin/HvbsSkinPanel.h"

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Dessin/Polices.h"

#include <QPainter>

THvbsSkinPanel::THvbsSkinPanel(QWidget* parent) : TbsSkinControl(parent, QStringLiteral("panel")) {
    resize(100, 17);
    setFont(PolicePoints(QStringLiteral("Arial"), 8));
}

void THvbsSkinPanel::SetCaption(const QString& caption) {
    FCaption = caption;
    update();
}

void THvbsSkinPanel::Peindre(QPainter& painter) {
    if (Element()) {
        DessinerZone(painter, ImageElement(), Zone(QStringLiteral("normal")), rect());
    } else {
        painter.fillRect(rect(), CouleurQt(clBtnFace));
        painter.setPen(CouleurQt(clBtnShadow));
        // Shrunk by one so the right and bottom edges fall inside the control.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.setPen(CouleurQt(isEnabled() ? clBtnText : clGrayText));
    painter.drawText(RectangleTexte(), int(AlignementTexte()) | Qt::TextSingleLine, FCaption);
}

THvbsSkinPanelEdit::THvbsSkinPanelEdit(QWidget* parent) : THvbsSkinPanel(parent) {
    setFont(PolicePoints(QStringLiteral("Arial"), 8, fsBold));
}
