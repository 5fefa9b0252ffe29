#include "Communication/Chiffrement/ChiffreurAES128.h"
#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Communication/CryptageInternet/CryptageInternet.h"
#include "Communication/CryptageInternet/OutilsFlux.h"
#include "Objets/Outils/Hexadecimal.h"
#include "Plateforme/Rtl/Format.h"

using namespace CryptageInternet;

namespace {
constexpr qsizetype kTailleLongueurURL = 5;
constexpr qsizetype kLongueurURLMax = 99999;
}  // namespace

QString TCryptageInternet::ChiffrementURL(const QString& AUrlACrypter, TChiffreurAES128& AChiffreur) {
    if (AUrlACrypter.size() > kLongueurURLMax) throw EExceptionChiffrement();
    return Format(QStringLiteral("%.5d"), {qint64(AUrlACrypter.size())}) +
           EncoderHexa(ChiffrerBlocs(AUrlACrypter.toUtf8(), AChiffreur));
}

QString TCryptageInternet::DechiffrementURL(const QString& AUrlADecrypter, TChiffreurAES128& AChiffreur) {
    // No digest: the deciphered bytes must be exactly what enciphering makes
    // (the URL's bytes, then zeros), which a wrong key or a damaged text
    // does not give.
    if (AUrlADecrypter.size() < kTailleLongueurURL) throw EExceptionChiffrement();
    const QStringView vue(AUrlADecrypter);
    const qint64 longueur = LireEntier(vue.first(kTailleLongueurURL));
    const QByteArray octets = DechiffrerBlocs(OctetsDeHexadecimal(vue.sliced(kTailleLongueurURL)), AChiffreur);
    bool correct = false;  // judged below, with the rest of the bytes
    const QString texte = DecoderUtf8(octets, correct);
    if (longueur > texte.size()) throw EExceptionChiffrement();
    QString url = texte.first(qsizetype(longueur));
    if (EtendreABlocs(url.toUtf8()) != octets) throw EExceptionChiffrement();
    return url;
}
