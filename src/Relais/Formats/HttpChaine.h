#pragma once
// The typed-value text codec: values written as short texts and read back,
// and a text cut into fields at a separator (the security control panel's
// report text). Texts that differ from the framework's conversions
// (TMethodesConversionChaine): Booleans are "true"/"false", a failed reading
// of a number or a date gives 0 instead of raising, an empty separator
// empties the text, and dates read with any missing time part. The process's
// format settings are the French ones: "," for decimals, "/" for dates.

#include "Cadre/Formateurs/ConversionChaine.h"
#include "Objets/Calendrier/Domaine.h"
#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/TypeInfo/DateTime.h"

#include <QString>

#include <bitset>

// A set of the elements 0 to 87.
using TypeEnsemble = std::bitset<88>;

class _THttpChaine : public TClasseNonInstanciable {
public:
    static constexpr QChar kSeparateurDecimal = u',';
    static constexpr QChar kSeparateurDate = u'/';

    // The field before the first whole occurrence of the separator; the text
    // keeps what follows it. Without an occurrence, or with an empty
    // separator, the field is the whole text and the text becomes empty.
    static QString DecodageInformation(QString& texte, const QString& separateur);

    // Each takes the next field and converts it; false when the conversion
    // fails (the value is then left as it was).
    static bool DecoderString(QString& texte, const QString& separateur, QString& valeur);
    static bool DecoderBoolean(QString& texte, const QString& separateur, bool& valeur);
    static bool DecoderInteger(QString& texte, const QString& separateur, qint32& valeur);
    static bool DecoderCardinal(QString& texte, const QString& separateur, quint32& valeur);
    // When the next field is `texteDefaut`, the value is `defaut` and the
    // field stays in the text; otherwise DecoderCardinal.
    static bool DecoderCardinalAvecDefaut(QString& texte, const QString& separateur, quint32& valeur, quint32 defaut,
                                          const QString& texteDefaut);
    // An empty text gives 0.
    static bool DecoderNumeroConnexion(QString& texte, const QString& separateur, quint32& valeur);
    static bool DecoderDate(QString& texte, const QString& separateur, TDateTime& valeur);

    // "1" or "TRUE" in any case.
    static bool StringToBoolean(const QString& texte);
    static QString BooleanToString(bool valeur);
    // Decimal read on 64 bits and cut to 32; anything else gives 0.
    static quint32 StringToCardinal(const QString& texte);
    static qint32 StringToInteger(const QString& texte);
    // Zeros added on the left up to the length (before a minus sign).
    static QString CardinalToString(quint32 valeur, qint32 longueur = 0);
    static QString IntegerToString(qint32 valeur, qint32 longueur = 0);
    static double StringToDouble(const QString& texte);
    static QString DoubleToString(double valeur);

    // "dd/mm/yyyy", then " hh:nn:ss" with the flag when the time is not 00:00:00.
    static QString TDateTimeToString(bool avecHeure, TDateTime date);
    // Day, month and year separated by "/" or "."; with the flag, the part
    // after the first blank as hours, minutes, seconds separated by ":",
    // each optional. Anything that is no date gives 0.
    static TDateTime StringToTDateTime(const QString& date, bool avecHeure);

    static quint32 StringToTColor(const QString& texte) { return TMethodesConversionChaine::StringToTColor(texte); }
    static QString TColorToString(quint32 couleur) { return TMethodesConversionChaine::TColorToString(couleur); }
    static TAlignment StringToTAlignment(const QString& texte) { return TMethodesConversionChaine::StringToTAlignment(texte); }
    static QString TAlignmentToString(TAlignment a) { return TMethodesConversionChaine::TAlignmentToString(a); }
    static TFontStyles StringToTFontStyles(const QString& texte) { return TMethodesConversionChaine::StringToTFontStyles(texte); }
    static QString TFontStylesToString(TFontStyles s) { return TMethodesConversionChaine::TFontStylesToString(s); }

    // One "1" or "0" per element 1 to n (elements above 87 are "0").
    static QString TypeEnsembleToString(const TypeEnsemble& ensemble, int n);
    static TypeEnsemble StringToTypeEnsemble(const QString& texte, int n);
    static QString TypeDomaineToString(const TypeDomaine& d) { return TMethodesConversionChaine::TypeDomaineToString(d); }
    static TypeDomaine StringToTypeDomaine(const QString& texte) { return TMethodesConversionChaine::StringToTypeDomaine(texte); }
    static QString TypeDomaineToStringCourte(const TypeDomaine& domaine) { return DomaineVersChaine(domaine); }
    // The empty week set when the short form does not parse.
    static TypeDomaine StringCourteToTypeDomaine(const QString& texte);
    static QString TypeChampsDeBitsToString(const TypeChampsDeBits& c) { return TMethodesConversionChaine::TypeChampsDeBitsToString(c); }
    // A set's bit image (its first four bytes at most, little-endian) as an
    // unsigned decimal number.
    static QString SetOfToString(const void* valeur, qsizetype taille);

    // Every "." and "," becomes the decimal separator.
    static QString FormaterNombre(const QString& texte);
    // Every "." and "/" becomes the date separator.
    static QString FormaterDate(const QString& texte);
    // From the 1-based position: digits and at most one "." or ","; raises
    // EConvertError when nothing readable is there.
    static double ExtraireNombre(const QString& texte, qsizetype debut);
};
