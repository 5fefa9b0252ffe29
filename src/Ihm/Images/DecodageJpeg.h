#pragma once
// JPEG pictures through libjpeg, whose header gives the size before any
// pixel is allocated.

#include <QByteArray>
#include <QImage>

// The picture in Format_RGB32; a null picture when the bytes are not a JPEG
// libjpeg can read or its header announces a size beyond the bounds of ChargementImage.h.
QImage DecoderJpeg(const QByteArray& octets);
