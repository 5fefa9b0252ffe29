/*
 * Renders a widget with its children over magenta, so masked-out pixels stay magenta.
 */
#include "Capture.h"

#include <QWidget>

QImage CapturerWidget(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}
