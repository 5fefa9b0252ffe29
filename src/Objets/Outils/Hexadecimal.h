#pragma once
// Hexadecimal text of bytes: two upper-case digits per byte, high nibble
// first. Reading accepts upper-case digits only.

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

ORVO_CHAINE_RESSOURCE(Hexadecimal, ValeurHexaIncorrecte, u"Valeur héxadécimale incorrecte")

QString EncoderHexa(const void* octets, qsizetype nombre);
inline QString EncoderHexa(const QByteArray& octets) { return EncoderHexa(octets.constData(), octets.size()); }

// False unless the text has exactly 2 × nombre characters, all upper-case
// hexadecimal digits; the bytes decoded before a bad digit stay written.
bool TryDecoderHexa(const QString& texte, void* octets, qsizetype nombre);
// The same, raising EConvertError on failure.
void DecoderHexa(const QString& texte, void* octets, qsizetype nombre);
