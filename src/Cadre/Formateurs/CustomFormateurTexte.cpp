/*
 * Writes values as text through one raw writer. Each fixed-size value, string, GUID and
 * enumeration write turns its value into a text and hands it to EcrireTexte. EcrireTexte adds the
 * prefix at the start of the stream, encodes the text and writes it. Reads go through LireTexte,
 * which in this class yields an empty text. Integer, real, boolean and character reads therefore
 * raise EConvertError, and string reads give empty text, unless a subclass overrides LireTexte.
 * Enumerations travel as the value names from their type information; other typed values go to the
 * base formatter.
 */
#include "Cadre/Formateurs/CustomFormateurTexte.h"

#include "Objets/Calendrier/ConversionDateHeure.h"

#include "Plateforme/Rtl/Format.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <QStringEncoder>

#include <cstdio>
#include <limits>

// The first constructor works on a stream given by reference. The second takes its stream handle
// by move.
TCustomFormateurTexte::TCustomFormateurTexte(TEncoding encoding, const QString& prefixe, TModeErreur modeErreur,
                                             TStream& flux, IInterface* conteneur)
    : TCustomFormatter(encoding, modeErreur, flux, conteneur), FPrefixe(prefixe) {}

TCustomFormateurTexte::TCustomFormateurTexte(TEncoding encoding, const QString& prefixe, TModeErreur modeErreur,
                                             Possede<TStream> flux, IInterface* conteneur)
    : TCustomFormatter(encoding, modeErreur, std::move(flux), conteneur), FPrefixe(prefixe) {}

// ---- texts

QString TCustomFormateurTexte::TexteBooleen(bool valeur) {
    return valeur ? QStringLiteral("true") : QStringLiteral("false");
}

QString TCustomFormateurTexte::TexteReel(long double valeur, int chiffres) {
    // The general format with "." whatever the locale.
    char texte[64];
    // %Lg keeps the given number of significant digits and switches to an exponent for large or
    // small values. A float 0.1 with 7 digits gives "0.1", and 1e20 gives "1e+20".
    std::snprintf(texte, sizeof texte, "%.*Lg", chiffres, valeur);
    return QString::fromLatin1(texte);
}

QString TCustomFormateurTexte::TexteDateHeure(TDateTime valeur) {
    // Seconds precision only, with no milliseconds and no time zone.
    return DateTimeVersQDateTime(valeur).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

qint32 TCustomFormateurTexte::EcrireTexte(const QString& texte) {
    // An empty text also delays the prefix until the first non-empty text.
    if (texte.isEmpty()) return 0;
    TStream& flux = *GetStream();
    // The prefix goes only where the stream position is 0, so writing into a non-empty stream
    // never repeats it.
    const QString complet = flux.Position() == 0 ? FPrefixe + texte : texte;
    QByteArray octets;
    if (GetEncoding() == QStringConverter::Utf8) {
        octets = complet.toUtf8();
    } else {
        // Each call is encoded on its own, with no encoder state carried between texts.
        QStringEncoder encodeur(GetEncoding(), QStringConverter::Flag::Stateless);
        octets = encodeur.encode(complet);
    }
    if (flux.Write(octets.constData(), octets.size()) == octets.size()) return qint32(octets.size());
    // The error mode chooses between raising and answering -1.
    if (GetExceptionSurErreur()) throw CreerErreurEcriture();
    return -1;
}

qint32 TCustomFormateurTexte::LireTexte(QString& texte) {
    texte.clear();
    return 0;
}

qint32 TCustomFormateurTexte::LireEntier(qint64& valeur, qint64 minimum, qint64 maximum) {
    QString texte;
    const qint32 lus = LireTexte(texte);
    bool ok = false;
    // Surrounding blanks are accepted; only a decimal integer converts.
    const qint64 nombre = texte.trimmed().toLongLong(&ok);
    if (!ok) throw EConvertError(Format(CustomFormateurTexte_RS_PasUnEntier_S.Texte(), {texte}));
    // The bounds come from the target type, so reading "300" into a Byte raises the overflow
    // error.
    if (nombre < minimum || nombre > maximum) throw EConvertError(CustomFormateurTexte_RS_DebordementEntier.Texte());
    valeur = nombre;
    return lus;
}

qint32 TCustomFormateurTexte::LireReel(long double& valeur) {
    QString texte;
    const qint32 lus = LireTexte(texte);
    bool ok = false;
    // Converts through double, so an Extended read keeps only double precision.
    const double nombre = texte.trimmed().toDouble(&ok);  // "." whatever the locale
    if (!ok) throw EConvertError(Format(CustomFormateurTexte_RS_PasUnReel_S.Texte(), {texte}));
    valeur = nombre;
    return lus;
}

// ---- simple values

qint32 TCustomFormateurTexte::WriteBooleanAutrement(bool valeur) { return EcrireTexte(TexteBooleen(valeur)); }
qint32 TCustomFormateurTexte::ReadBooleanAutrement(bool& valeur) {
    QString texte;
    const qint32 lus = LireTexte(texte);
    // An exact, case-sensitive match of TexteBooleen's texts.
    if (texte == QStringLiteral("true"))
        valeur = true;
    else if (texte == QStringLiteral("false"))
        valeur = false;
    else
        throw EConvertError(Format(CustomFormateurTexte_RS_PasUnBooleen_S.Texte(), {texte}));
    return lus;
}

qint32 TCustomFormateurTexte::WriteCharAutrement(QChar valeur) { return EcrireTexte(QString(valeur)); }
qint32 TCustomFormateurTexte::ReadCharAutrement(QChar& valeur) {
    QString texte;
    const qint32 lus = LireTexte(texte);
    // Exactly one UTF-16 unit is accepted; a character written as a surrogate pair has size 2 and
    // raises.
    if (texte.size() != 1)
        throw EConvertError(Format(CustomFormateurTexte_RS_PasLeBonNombreDeCaracteres_S.Texte(), {texte}));
    valeur = texte[0];
    return lus;
}

namespace {
// Both limits are widened to qint64 so that one LireEntier serves every integer type, from qint8
// up to quint32.
template <class T>
constexpr qint64 Min() {
    return qint64(std::numeric_limits<T>::min());
}
template <class T>
constexpr qint64 Max() {
    return qint64(std::numeric_limits<T>::max());
}
}  // namespace

// For each integer type, the write side uses the decimal text. The read side checks the range of
// that type and then narrows the value.
#define ORVO_ENTIER_TEXTE(Nom, T)                                                                       \
    qint32 TCustomFormateurTexte::Write##Nom##Autrement(T valeur) { return EcrireTexte(QString::number(valeur)); } \
    qint32 TCustomFormateurTexte::Read##Nom##Autrement(T& valeur) {                                                \
        qint64 nombre = 0;                                                                              \
        const qint32 lus = LireEntier(nombre, Min<T>(), Max<T>());                                      \
        valeur = T(nombre);                                                                             \
        return lus;                                                                                     \
    }
ORVO_ENTIER_TEXTE(ShortInt, qint8)
ORVO_ENTIER_TEXTE(SmallInt, qint16)
ORVO_ENTIER_TEXTE(LongInt, qint32)
ORVO_ENTIER_TEXTE(Int64, qint64)
ORVO_ENTIER_TEXTE(Byte, quint8)
ORVO_ENTIER_TEXTE(Word, quint16)
ORVO_ENTIER_TEXTE(LongWord, quint32)
#undef ORVO_ENTIER_TEXTE

qint32 TCustomFormateurTexte::WriteSingleAutrement(float valeur) { return EcrireTexte(TexteReel(valeur, 7)); }
qint32 TCustomFormateurTexte::ReadSingleAutrement(float& valeur) { return LireReelEn(valeur); }
qint32 TCustomFormateurTexte::WriteDoubleAutrement(double valeur) { return EcrireTexte(TexteReel(valeur, 15)); }
qint32 TCustomFormateurTexte::ReadDoubleAutrement(double& valeur) { return LireReelEn(valeur); }
qint32 TCustomFormateurTexte::WriteExtended(long double valeur) { return EcrireTexte(TexteReel(valeur, 18)); }
qint32 TCustomFormateurTexte::ReadExtended(long double& valeur) { return LireReel(valeur); }

qint32 TCustomFormateurTexte::WriteDateTimeAutrement(TDateTime valeur) { return EcrireTexte(TexteDateHeure(valeur)); }
// Reads no text: the value becomes 0 and 0 characters are read.
qint32 TCustomFormateurTexte::ReadDateTimeAutrement(TDateTime& valeur) {
    valeur = 0;
    return 0;
}

qint32 TCustomFormateurTexte::WriteString(const QString& valeur) { return EcrireTexte(valeur); }
qint32 TCustomFormateurTexte::ReadString(QString& valeur) { return LireTexte(valeur); }

qint32 TCustomFormateurTexte::WriteGUID(const TGUID& valeur) { return EcrireTexte(valeur.ToString()); }
qint32 TCustomFormateurTexte::ReadGUID(TGUID& valeur) {
    QString texte;
    const qint32 lus = LireTexte(texte);
    valeur = TGUID::Parse(texte);
    return lus;
}

// ---- typed values

qint32 TCustomFormateurTexte::Write(const void* valeur, const TTypeInfo* info) {
    // A null type information or a kind other than an enumeration goes to the base formatter.
    if (!info || info->Kind != tkEnumeration) return TCustomFormatter::Write(valeur, info);
    const qint64 ordinal = info->Nombre->LireEntier(valeur);
    const QString nom = info->NomValeur(ordinal);
    // An ordinal with no name raises ERangeError carrying the write error's message.
    if (nom.isEmpty()) throw ERangeError(CreerErreurEcriture().Message());
    return EcrireTexte(nom);
}

qint32 TCustomFormateurTexte::Read(void* valeur, const TTypeInfo* info) {
    if (!info || info->Kind != tkEnumeration) return TCustomFormatter::Read(valeur, info);
    QString texte;
    const qint32 lus = LireTexte(texte);
    const qsizetype position = info->NomsValeurs.indexOf(texte);
    if (position < 0) throw ERangeError(CreerErreurLecture().Message());
    // The position in the name list is an offset from MinValue: with names "a", "b", "c" and
    // MinValue 1, "b" stores 2.
    info->Nombre->EcrireEntier(valeur, info->MinValue + position);
    return lus;
}
