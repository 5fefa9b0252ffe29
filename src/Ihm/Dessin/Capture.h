#pragma once
// A widget's picture as the toolkit sees it: drawn by render() into a
// picture of its size filled first with magenta, the toolkit's transparent
// colour, so that what its mask (and its children's masks) leave out stays
// magenta. On the offscreen platform grab() would ignore masks.

#include <QImage>

class QWidget;

QImage CapturerWidget(QWidget& widget);
