#include "Ihm/Images/DecodageJpeg.h"

#include "Ihm/Images/ChargementImage.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back to the decoder. Between the jump's setting and the
// jump, only C frames and trivially destructible objects live.
struct TErreurJpeg {
    jpeg_error_mgr Base;
    std::jmp_buf Retour;
};

void SortirSurErreurJpeg(j_common_ptr info) { std::longjmp(reinterpret_cast<TErreurJpeg*>(info->err)->Retour, 1); }
void IgnorerMessageJpeg(j_common_ptr) {}

bool Decoder(jpeg_decompress_struct& info, const QByteArray& octets, QImage& image) {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(octets.constData()), (unsigned long)octets.size());
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    if (!TailleImageAdmise(info.image_width, info.image_height)) return false;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) return false;
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image.isNull()) return false;
    JSAMPARRAY ligne = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                  info.output_width * 3, 1);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        jpeg_read_scanlines(&info, ligne, 1);
        QRgb* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        const JSAMPLE* s = ligne[0];
        for (JDIMENSION x = 0; x < info.output_width; ++x, s += 3) pixels[x] = qRgb(s[0], s[1], s[2]);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// The jump target lives in a frame of its own, which holds no local that
// changes after setjmp: nothing here can be clobbered by the jump back.
bool DecoderSousGarde(jpeg_decompress_struct& info, TErreurJpeg& erreur, const QByteArray& octets, QImage& image) {
    if (setjmp(erreur.Retour) != 0) return false;
    return Decoder(info, octets, image);
}

}  // namespace

QImage DecoderJpeg(const QByteArray& octets) {
    QImage image;
    if (octets.isEmpty()) return image;
    jpeg_decompress_struct info;
    TErreurJpeg erreur;
    info.err = jpeg_std_error(&erreur.Base);
    erreur.Base.error_exit = SortirSurErreurJpeg;
    erreur.Base.output_message = IgnorerMessageJpeg;
    jpeg_create_decompress(&info);
    const bool lu = DecoderSousGarde(info, erreur, octets, image);
    jpeg_destroy_decompress(&info);
    return lu ? image : QImage();
}
