#pragma once
// The building blocks shared by the operations of TCryptageInternet.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class TChiffreurAES128;

namespace CryptageInternet {

// Zero-extended to whole blocks.
QByteArray EtendreABlocs(QByteArray octets);
// Zero-extended to whole blocks, then enciphered in place from the cipher's
// vector.
QByteArray ChiffrerBlocs(QByteArray octets, TChiffreurAES128& chiffreur);
// From the cipher's vector; partial blocks raise EExceptionChiffrement.
QByteArray DechiffrerBlocs(QByteArray octets, TChiffreurAES128& chiffreur);

// Hexadecimal digits of either case, two per byte; anything else (an odd
// count included) raises EConvertError.
QByteArray OctetsDeHexadecimal(QStringView texte);

// Every byte decoded, a leading byte-order mark kept as a character; `correct`
// says whether the bytes were UTF-8 throughout.
QString DecoderUtf8(QByteArrayView octets, bool& correct);

// A field of 1 to 18 decimal digits, else EConvertError.
qint64 LireEntier(QStringView champ);

}  // namespace CryptageInternet
