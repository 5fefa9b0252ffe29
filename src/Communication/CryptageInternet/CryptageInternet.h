#pragma once
// Self-checking texts for channels that carry only text: a "flux" is the
// 32-character MD5 digest text, the clear text's length in ten digits, then a
// body that holds the text enciphered, coded in hexadecimal or Base64, or
// shifted. Text bytes are UTF-8 throughout.
//
// Key texts give AES-128 in ECB mode under the MD5 of the key text. Data is
// zero-extended to whole blocks before it is enciphered; a body is cut back to
// the length field once decoded, so bytes past the text carry nothing and the
// digest does not cover them. A decoder never hands out a text that does not
// match its digest.
//
// Malformed input: a bad hexadecimal digit or an odd hexadecimal length raises
// EConvertError ("Valeur héxadécimale incorrecte"), a length field that is not
// all decimal digits raises EConvertError; anything else that was not made by
// the matching encoder (too short, a length beyond the body, bad Base64, a
// body of partial blocks, a digest that does not match) raises
// EExceptionChiffrement (code 0). The Try... decoders answer false, with an
// empty text, for EExceptionChiffrement only.
//
// Random draws come from the process's random source (SourceAleatoire.h), so
// that tests can fix them. Main thread only.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QChar>
#include <QString>

ORVO_CHAINE_RESSOURCE(CryptageInternet, EntierIncorrect_S, u"'%s' n'est pas une valeur entière correcte")
ORVO_CHAINE_RESSOURCE(CryptageInternet, TexteUtf8Incorrect, u"Le texte décodé n'est pas de l'UTF-8 correct")

class TChiffreurAES128;

class TCryptageInternet : public TClasseNonInstanciable {
public:
    // ---- Random texts.
    // One of "a".."z", "A".."Z", "0".."9", drawn uniformly.
    static QChar CaractereAleatoire();
    static QString GenererAleas(int ANbrCar);
    // Random digits and letters up to the next multiple of 16 characters.
    static QString CompleterAvecTexteAleatoire(const QString& ATexte);
    // Each character followed by a random one.
    static QString AjouterTexteAleatoire(const QString& ADonnees);
    // The reverse: keeps the first character of every pair. A text of odd
    // length raises EExceptionChiffrement.
    static QString EnleverTexteAleatoire(const QString& ADonnees);

    // ---- Hexadecimal text of the UTF-8 bytes, and back; bytes that are not
    // UTF-8 raise EConvertError.
    static QString CodageStringToHexadecimal(const QString& ATexte);
    static QString CodageHexadecimalToString(const QString& ATexte);

    // ---- Flux. The digest is of the text followed by the key text, except
    // the web-service flux's, which is of the text alone.
    // Body: hexadecimal of the enciphered bytes.
    static QString FluxCrypteString(const QString& AFluxACrypter, const QString& ACle);
    static QString FluxDecrypteString(const QString& AFlux, const QString& ACle);
    static bool TryFluxDecrypteString(const QString& AFlux, const QString& ACle, QString& ATexte);
    // Body: hexadecimal of the text padded with random characters to a
    // multiple of 16 characters; not enciphered.
    static QString FluxStringToHexadecimal(const QString& AFluxACrypter, const QString& ACle);
    static QString FluxHexadecimalToString(const QString& AFlux, const QString& ACle);
    static bool TryFluxHexadecimalToString(const QString& AFlux, const QString& ACle, QString& ATexte);
    // Body: the text with 1 added to the code of its first, third, ...
    // characters and 2 to the others (modulo 65536).
    static QString FluxServeurVersClientLeger(const QString& AFluxACrypter, const QString& ACle);
    static QString FluxClientLegerVersServeur(const QString& AFlux, const QString& ACle);
    static bool TryFluxClientLegerVersServeur(const QString& AFlux, const QString& ACle, QString& ATexte);
    // Body: Base64 of the bytes enciphered by the caller's cipher, a CRLF
    // between lines of 76 characters (read back with or without them). Each
    // operation starts from the cipher's vector.
    static QString FluxCrypteStringWebService(const QString& AFluxACrypter, TChiffreurAES128& AChiffreur);
    static QString FluxDecrypteStringWebService(const QString& AFlux, TChiffreurAES128& AChiffreur);
    static bool TryFluxDecrypteStringWebService(const QString& AFlux, TChiffreurAES128& AChiffreur, QString& ATexte);

    // ---- URL: the length in five digits, then the hexadecimal of the
    // enciphered bytes; no digest. A URL longer than 99999 characters cannot
    // be written, and deciphering requires exactly what enciphering makes:
    // both raise EExceptionChiffrement otherwise.
    static QString ChiffrementURL(const QString& AUrlACrypter, TChiffreurAES128& AChiffreur);
    static QString DechiffrementURL(const QString& AUrlADecrypter, TChiffreurAES128& AChiffreur);

    // ---- The service password: ACryptage true enciphers the text into
    // upper-case hexadecimal, false deciphers such a text. Deciphering raises
    // EExceptionChiffrement for any text the enciphering side did not make.
    static QString CryptageStringService(const QString& ATexte, bool ACryptage);
};
