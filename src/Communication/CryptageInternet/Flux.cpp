/*
 * Builds and reads the four kinds of flux that TCryptageInternet declares. Each writer passes
 * AssemblerFlux the text to digest, the clear text and a body it has encoded in its own way. Each
 * reader splits the flux with DecouperFlux, decodes the body in the matching way and hands it to
 * VerifierFlux, which cuts it to the length field and compares digests. The Try... forms wrap the
 * readers in Essayer. The enciphered and web-service kinds go through ChiffrerBlocs and
 * DechiffrerBlocs, which restart the cipher from its vector at each call.
 */
#include "Communication/Chiffrement/ChiffreurAES128.h"
#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Communication/CryptageInternet/CryptageInternet.h"
#include "Communication/CryptageInternet/OutilsFlux.h"
#include "Objets/Cryptographie/Hachage.h"
#include "Objets/Outils/Hexadecimal.h"
#include "Plateforme/Rtl/Format.h"

using namespace CryptageInternet;

namespace {

// The MD5 digest as 32 hexadecimal digits, then the length in ten decimal digits, so the body
// begins at character 42.
constexpr qsizetype kTailleEmpreinte = 32;
constexpr qsizetype kTailleLongueur = 10;
constexpr qsizetype kDebutCorps = kTailleEmpreinte + kTailleLongueur;
// Base64 characters per line before a CRLF.
constexpr qsizetype kLigneBase64 = 76;

QString EmpreinteTexte(const QString& texte) { return EmpreinteEnHexa(MD5Texte(texte)); }

// The digest of `digere`, the length of `texte`, then the body.
QString AssemblerFlux(const QString& digere, const QString& texte, const QString& corps) {
    // "%.10d" pads the length with zeros, so a 3-character text gives "0000000003". The length
    // counts the UTF-16 units of the QString, which is the unit the readers measure in once they
    // have decoded the body.
    return EmpreinteTexte(digere) + Format(QStringLiteral("%.10d"), {qint64(texte.size())}) + corps;
}

// The views point into the string passed to DecouperFlux and are valid only while that string
// lives.
struct TypeFluxLu {
    QStringView Empreinte;
    qint64 Longueur = 0;
    QStringView Corps;
};

TypeFluxLu DecouperFlux(const QString& flux) {
    // Exactly 42 characters is accepted: a header with an empty body, which is what an empty text
    // produces in the thin-client kind.
    if (flux.size() < kDebutCorps) throw EExceptionChiffrement();
    const QStringView vue(flux);
    // A length field that is not all digits raises EConvertError from LireEntier rather than
    // EExceptionChiffrement.
    return {vue.first(kTailleEmpreinte), LireEntier(vue.sliced(kTailleEmpreinte, kTailleLongueur)),
            vue.sliced(kDebutCorps)};
}

// The decoded body cut to the flux's length, provided that its digest, with
// `suffixe` after it, is the flux's.
QString VerifierFlux(const TypeFluxLu& flux, const QString& decode, const QString& suffixe) {
    // The body holds at least as many characters as the length field announces. Everything past it
    // is padding: NUL characters from zero-extended blocks, or random characters in the
    // hexadecimal kind. Take an enciphered "abc": it decodes to "abc" followed by NULs, and the
    // field 0000000003 keeps "abc".
    if (flux.Longueur > decode.size()) throw EExceptionChiffrement();
    QString texte = decode.first(qsizetype(flux.Longueur));
    // The comparison ignores case, so a digest field written with hexadecimal digits of either
    // case matches.
    if (QStringView(EmpreinteTexte(texte + suffixe)).compare(flux.Empreinte, Qt::CaseInsensitive) != 0)
        throw EExceptionChiffrement();
    return texte;
}

QString TexteDesOctets(QByteArrayView octets) {
    bool correct = false;
    return DecoderUtf8(octets, correct);  // the digest judges what the text holds
}

template <typename TDecodage>
bool Essayer(TDecodage&& decodage, QString& texte) {
    try {
        texte = decodage();
        return true;
    } catch (const EExceptionChiffrement&) {
        texte.clear();
        return false;
    }
}

// Code of the characters shifted by 1 at the first, third, ... place and by 2
// at the others, in the direction of `sens` (1 or -1), modulo 65536.
QString Decaler(QStringView texte, int sens) {
    // Left uninitialised because the loop writes every element.
    QString decale(texte.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texte.size(); ++i)
        decale[i] = QChar(char16_t(texte[i].unicode() + sens * (i % 2 == 0 ? 1 : 2)));
    return decale;
}

QString Base64EnLignes(const QByteArray& octets) {
    const QByteArray base64 = octets.toBase64();
    QString texte;
    // Reserves room for one CRLF per full line. With 100 Base64 characters that is 102: 76
    // characters, CRLF, then 24 characters.
    texte.reserve(base64.size() + base64.size() / kLigneBase64 * 2);
    for (qsizetype i = 0; i < base64.size(); i += kLigneBase64) {
        // A CRLF goes only between lines, never after the last one.
        if (i > 0) texte += QStringLiteral("\r\n");
        // Base64 output is ASCII, so reading it as Latin-1 keeps it unchanged.
        texte += QLatin1StringView(base64.mid(i, kLigneBase64));
    }
    return texte;
}

QByteArray OctetsDeBase64(QStringView texte) {
    QByteArray base64;
    base64.reserve(texte.size());
    for (const QChar c : texte) {
        // Line breaks are skipped, so bodies read the same with or without them.
        if (c == u'\r' || c == u'\n') continue;
        // char() would cut a wider character down to one byte, which could turn it into a valid
        // Base64 character, so such characters are refused instead.
        if (c.unicode() > 0x7F) throw EExceptionChiffrement();
        base64 += char(c.unicode());
    }
    // With AbortOnBase64DecodingErrors any other invalid input gives an empty result, which
    // becomes EExceptionChiffrement.
    auto resultat = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!resultat) throw EExceptionChiffrement();
    return *resultat;
}

}  // namespace

// ---- Enciphered flux.

QString TCryptageInternet::FluxCrypteString(const QString& AFluxACrypter, const QString& ACle) {
    TChiffreurAES128 chiffreur(ACle, MC_ECB);
    // The key text both keys the cipher and follows the text in the digest, so reading with
    // another key text fails the digest check.
    return AssemblerFlux(AFluxACrypter + ACle, AFluxACrypter,
                         EncoderHexa(ChiffrerBlocs(AFluxACrypter.toUtf8(), chiffreur)));
}

QString TCryptageInternet::FluxDecrypteString(const QString& AFlux, const QString& ACle) {
    const TypeFluxLu flux = DecouperFlux(AFlux);
    TChiffreurAES128 chiffreur(ACle, MC_ECB);
    // Steps in order: split the flux, hexadecimal to bytes (EConvertError), decipher (partial
    // blocks raise EExceptionChiffrement), decode as UTF-8, then check the length and digest.
    return VerifierFlux(flux, TexteDesOctets(DechiffrerBlocs(OctetsDeHexadecimal(flux.Corps), chiffreur)), ACle);
}

bool TCryptageInternet::TryFluxDecrypteString(const QString& AFlux, const QString& ACle, QString& ATexte) {
    return Essayer([&] { return FluxDecrypteString(AFlux, ACle); }, ATexte);
}

// ---- Hexadecimal flux.

QString TCryptageInternet::FluxStringToHexadecimal(const QString& AFluxACrypter, const QString& ACle) {
    // The random padding is counted in characters before the UTF-8 conversion. The key text enters
    // only the digest; the body is not enciphered.
    return AssemblerFlux(AFluxACrypter + ACle, AFluxACrypter,
                         CodageStringToHexadecimal(CompleterAvecTexteAleatoire(AFluxACrypter)));
}

QString TCryptageInternet::FluxHexadecimalToString(const QString& AFlux, const QString& ACle) {
    const TypeFluxLu flux = DecouperFlux(AFlux);
    return VerifierFlux(flux, TexteDesOctets(OctetsDeHexadecimal(flux.Corps)), ACle);
}

bool TCryptageInternet::TryFluxHexadecimalToString(const QString& AFlux, const QString& ACle, QString& ATexte) {
    return Essayer([&] { return FluxHexadecimalToString(AFlux, ACle); }, ATexte);
}

// ---- Thin-client flux.

QString TCryptageInternet::FluxServeurVersClientLeger(const QString& AFluxACrypter, const QString& ACle) {
    // The body is the shifted text with no padding, so its length equals the length field.
    return AssemblerFlux(AFluxACrypter + ACle, AFluxACrypter, Decaler(AFluxACrypter, 1));
}

QString TCryptageInternet::FluxClientLegerVersServeur(const QString& AFlux, const QString& ACle) {
    const TypeFluxLu flux = DecouperFlux(AFlux);
    // This check has to come before first(), which needs a count no larger than the view. Body
    // characters past the length are ignored.
    if (flux.Longueur > flux.Corps.size()) throw EExceptionChiffrement();
    return VerifierFlux(flux, Decaler(flux.Corps.first(qsizetype(flux.Longueur)), -1), ACle);
}

bool TCryptageInternet::TryFluxClientLegerVersServeur(const QString& AFlux, const QString& ACle, QString& ATexte) {
    return Essayer([&] { return FluxClientLegerVersServeur(AFlux, ACle); }, ATexte);
}

// ---- Web-service flux.

QString TCryptageInternet::FluxCrypteStringWebService(const QString& AFluxACrypter, TChiffreurAES128& AChiffreur) {
    // The digest here is of the text alone, and the caller's cipher supplies key and mode.
    return AssemblerFlux(AFluxACrypter, AFluxACrypter,
                         Base64EnLignes(ChiffrerBlocs(AFluxACrypter.toUtf8(), AChiffreur)));
}

QString TCryptageInternet::FluxDecrypteStringWebService(const QString& AFlux, TChiffreurAES128& AChiffreur) {
    const TypeFluxLu flux = DecouperFlux(AFlux);
    // The empty suffix matches the writer's digest of the text alone.
    return VerifierFlux(flux, TexteDesOctets(DechiffrerBlocs(OctetsDeBase64(flux.Corps), AChiffreur)), QString());
}

bool TCryptageInternet::TryFluxDecrypteStringWebService(const QString& AFlux, TChiffreurAES128& AChiffreur,
                                                        QString& ATexte) {
    return Essayer([&] { return FluxDecrypteStringWebService(AFlux, AChiffreur); }, ATexte);
}
