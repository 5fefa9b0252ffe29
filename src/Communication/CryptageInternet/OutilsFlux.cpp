/*
 * Implements the helpers that the flux operations chain together: padding to whole cipher blocks,
 * enciphering and deciphering in place, turning hexadecimal into bytes, decoding UTF-8 and reading
 * the decimal length field. The block helpers take their array by value, change it and hand it
 * back. Both reset the cipher to its own vector first, so a chaining cipher that callers share
 * gives the same result at every call.
 */
#include "Communication/CryptageInternet/OutilsFlux.h"

#include "Communication/Chiffrement/ChiffreurAES128.h"
#include "Communication/CryptageInternet/CryptageInternet.h"
#include "Objets/Outils/Hexadecimal.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <QStringDecoder>

namespace CryptageInternet {

namespace {
// Every operation starts a chain of its own, whatever the caller did before
// with a cipher in a chaining mode.
void RepartirDuVecteur(TChiffreurAES128& chiffreur) {
    chiffreur.SetVecteurInitialisation(chiffreur.VecteurInitialisation());
}
}  // namespace

QByteArray EtendreABlocs(QByteArray octets) {
    // The zeros appended here carry nothing. Readers find the end of the text from the flux's
    // length field, not from these bytes.
    const qsizetype taille = qsizetype(TChiffreurAES128::TailleAvecPaddingMaison(quint64(octets.size())));
    octets.append(QByteArray(taille - octets.size(), '\0'));
    return octets;
}

QByteArray ChiffrerBlocs(QByteArray octets, TChiffreurAES128& chiffreur) {
    // The array is extended before enciphering because the cipher works on whole blocks only.
    octets = EtendreABlocs(std::move(octets));
    RepartirDuVecteur(chiffreur);
    chiffreur.ChiffrerPaddingMaison(octets.data(), quint64(octets.size()));
    return octets;
}

QByteArray DechiffrerBlocs(QByteArray octets, TChiffreurAES128& chiffreur) {
    RepartirDuVecteur(chiffreur);
    // No padding is removed here; the caller cuts the result to the length it knows.
    chiffreur.DechiffrerPaddingMaison(octets.data(), quint64(octets.size()));
    return octets;
}

QByteArray OctetsDeHexadecimal(QStringView texte) {
    // Upper-cased letter by letter in ASCII: a full case mapping would turn
    // some other characters into digits ("ﬀ" into "FF").
    QString majuscules(texte.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        // Only "a" to "z" are mapped; every other character reaches DecoderHexa as it is.
        majuscules[i] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c);
    }
    // The check counts characters, so for example "ABC" raises before any decoding.
    if (majuscules.size() % 2 != 0) throw EConvertError(Hexadecimal_RS_ValeurHexaIncorrecte.Texte());
    QByteArray octets(majuscules.size() / 2, Qt::Uninitialized);
    DecoderHexa(majuscules, octets.data(), octets.size());
    return octets;
}

QString DecoderUtf8(QByteArrayView octets, bool& correct) {
    QStringDecoder decodeur(QStringConverter::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString texte = decodeur.decode(octets);
    // Invalid sequences set the error flag, but the decoded text, with replacement characters, is
    // still returned.
    correct = !decodeur.hasError();
    return texte;
}

qint64 LireEntier(QStringView champ) {
    const auto refuser = [&] {
        throw EConvertError(Format(CryptageInternet_RS_EntierIncorrect_S.Texte(), {champ.toString()}));
    };
    // At most 18 digits means a value below 10^18, under the qint64 maximum of about 9.22 × 10^18,
    // so the loop cannot overflow.
    if (champ.isEmpty() || champ.size() > 18) refuser();  // 18 digits always fit
    qint64 valeur = 0;
    for (const QChar c : champ) {
        // Signs, spaces and other non-digits are refused, so "+0000000003" fails while
        // "0000000003" gives 3.
        if (c < u'0' || c > u'9') refuser();
        valeur = valeur * 10 + (c.unicode() - u'0');
    }
    return valeur;
}

}  // namespace CryptageInternet
