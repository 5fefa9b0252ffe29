/*
 * Holds the untyped routines behind the short-string templates, each given a count field, a
 * character array and a capacity. LireLarge and LireAnsi raise when the stored count exceeds the
 * capacity; TexteLarge and OctetsAnsi clamp it instead. Writes cut the text to the capacity and
 * zero the rest of the array. The serialisers write the clamped text and store a read text only on
 * success. The version conversions map the 272-byte network record to and from TypeVersion.
 */
#include "Objets/Types/ChainesCourtes.h"

#include "Objets/Serialisation/Formatter.h"
#include "Plateforme/Rtl/Chaines.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <algorithm>

namespace DetailChainesCourtes {

QString LireLarge(quint16 longueur, const QChar* caracteres, qint32 capacite) {
    if (longueur > capacite)
        throw Exception(Format(ChaineCourte_RS_MauvaiseTailleChaineCourte_DD.Texte(), {int(longueur), capacite}));
    return QString(caracteres, longueur);
}

QByteArray LireAnsi(quint8 longueur, const char* caracteres, qint32 capacite) {
    if (longueur > capacite)
        throw Exception(
            Format(ChaineCourte_RS_MauvaiseTailleChaineCourteAnsi_DD.Texte(), {int(longueur), capacite}));
    return QByteArray(caracteres, longueur);
}

QString TexteLarge(quint16 longueur, const QChar* caracteres, qint32 capacite) {
    // A count of 300 on capacity 255 yields the 255 stored units, never reading past the array.
    return QString(caracteres, std::min<qint32>(longueur, capacite));
}

QByteArray OctetsAnsi(quint8 longueur, const char* caracteres, qint32 capacite) {
    return QByteArray(caracteres, std::min<qint32>(longueur, capacite));
}

// A 40-unit text in capacity 32 keeps its first 32 units with count 32; zeroing the tail keeps
// units after the count zero, so equal values hold equal bytes.
void EcrireLarge(quint16& longueur, QChar* caracteres, qint32 capacite, const QString& texte) {
    const qint32 n = qint32(std::min<qsizetype>(texte.size(), capacite));
    std::copy_n(texte.constData(), n, caracteres);
    std::fill(caracteres + n, caracteres + capacite, QChar());
    // For the template capacities n ≤ 0xFFFF, so the cast cannot wrap; in EcrireAnsi the bound is
    // 0xFF.
    longueur = quint16(n);
}

void EcrireAnsi(quint8& longueur, char* caracteres, qint32 capacite, QByteArrayView texte) {
    const qint32 n = qint32(std::min<qsizetype>(texte.size(), capacite));
    std::copy_n(texte.data(), n, caracteres);
    std::fill(caracteres + n, caracteres + capacite, '\0');
    longueur = quint8(n);
}

qint32 ComparerTextes(const QString& a, const QString& b) { return ComparerTextesFrancais(a, b, false); }

qint32 SerialiserLarge(qint32 capacite, TypeModeSerialisation mode, quint16& longueur, QChar* caracteres,
                       IFormatterTypesSimples* formatter) {
    // Writing clamps, so a bad count from outside still serialises.
    if (mode == mSerialise) return formatter->WriteString(TexteLarge(longueur, caracteres, capacite));
    QString texte;
    const qint32 resultat = formatter->ReadString(texte);
    // A negative result is a failed read: the value keeps its old contents.
    if (resultat >= 0) EcrireLarge(longueur, caracteres, capacite, texte);
    return resultat;
}

qint32 SerialiserAnsi(qint32 capacite, TypeModeSerialisation mode, quint8& longueur, char* caracteres,
                      IFormatterTypesSimples* formatter) {
    if (mode == mSerialise)
        return formatter->WriteString(AnsiVersTexte(OctetsAnsi(longueur, caracteres, capacite)));
    QString texte;
    const qint32 resultat = formatter->ReadString(texte);
    // Converted to Windows-1252 first, then cut in bytes.
    if (resultat >= 0) EcrireAnsi(longueur, caracteres, capacite, TexteVersAnsi(texte));
    return resultat;
}

}  // namespace DetailChainesCourtes

void TypeNetVersion::EcrireOctets(char* destination) const {
    // Goes through the record codec and its type information, not a copy of the object.
    EcrireEnregistrement(TypeInfo<TypeNetVersion>(), this, destination, Taille);
}

TypeNetVersion TypeNetVersion::LireOctets(const char* source) {
    TypeNetVersion version;
    LireEnregistrement(TypeInfo<TypeNetVersion>(), source, Taille, &version);
    return version;
}

TypeVersion NetVersionVersVersion(const TypeNetVersion& version) {
    // Each 32-bit number keeps only its low byte: NoRelease 300 becomes 44. ToString cannot raise
    // here, since a quint8 count never exceeds capacity 255.
    return TypeVersion::Creer({quint8(version.NoVersion), quint8(version.NoSousVersion),
                               quint8(version.NoRelease), quint8(version.NoSousRelease)},
                              version.NomApplication.ToString());
}

TypeNetVersion VersionVersNetVersion(const TypeVersion& version) {
    // A version with six numbers keeps its first four; FromString then cuts the name to 255 bytes
    // after Windows-1252 conversion.
    const TypeVersion quatre = TypeVersion::Tronquer(version, 4);
    TypeNetVersion resultat;
    resultat.NomApplication.FromString(quatre.NomApplication);
    resultat.NoVersion = quatre.Numero(0);
    resultat.NoSousVersion = quatre.Numero(1);
    resultat.NoRelease = quatre.Numero(2);
    resultat.NoSousRelease = quatre.Numero(3);
    return resultat;
}
