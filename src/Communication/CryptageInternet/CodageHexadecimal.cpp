/*
 * Converts text to and from the hexadecimal of its UTF-8 bytes; the reading side refuses bytes
 * that do not decode as UTF-8.
 */
#include "Communication/CryptageInternet/CryptageInternet.h"
#include "Communication/CryptageInternet/OutilsFlux.h"
#include "Objets/Outils/Hexadecimal.h"
#include "Plateforme/Rtl/Exceptions.h"

using namespace CryptageInternet;

QString TCryptageInternet::CodageStringToHexadecimal(const QString& ATexte) { return EncoderHexa(ATexte.toUtf8()); }

QString TCryptageInternet::CodageHexadecimalToString(const QString& ATexte) {
    bool correct = false;
    QString texte = DecoderUtf8(OctetsDeHexadecimal(ATexte), correct);
    // Bad hexadecimal digits or an odd digit count have already raised, in OctetsDeHexadecimal.
    if (!correct) throw EConvertError(CryptageInternet_RS_TexteUtf8Incorrect.Texte());
    return texte;
}
