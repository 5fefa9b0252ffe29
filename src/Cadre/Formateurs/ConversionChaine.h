#pragma once
// Conversions between simple values and their texts, and the field decoder
// of the security parameters' text.

#include "Objets/Calendrier/Domaine.h"
#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/TypeInfo/DateTime.h"

#include <QList>
#include <QString>

using TypeChampsDeBits = QList<bool>;

// The platform's text alignment and font styles, as their texts name them.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TFontStyle : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = quint8;  // an or of TFontStyle

class TMethodesConversionChaine : public TClasseNonInstanciable {
public:
    // "vrai" or "faux".
    static QString StrBoolean(bool valeur) { return BooleanToString(valeur); }
    static QString BooleanToString(bool valeur);
    // "1", or "TRUE" or "VRAI" in any case.
    static bool StringToBoolean(const QString& texte);

    // Decimal, left-padded with "0" to the length.
    static QString StrCardinal(quint32 valeur, qint32 longueur) { return CardinalToString(valeur, longueur); }
    static QString CardinalToString(quint32 valeur, qint32 longueur);
    // 0 when the text is not a number.
    static quint32 StringToCardinal(const QString& texte);

    // dd/mm/yyyy, then " hh:nn:ss" with the flag when the time is not 0:00:00.
    static QString TDateTimeToString(bool avecHeure, TDateTime date);
    // Day, month, year separated by "/" or "."; with the flag, the part after
    // the first blank as hours, minutes, seconds separated by ":". A text
    // that is no date raises EConvertError.
    static TDateTime StringToTDateTime(const QString& texte, bool avecHeure);

    // 52 characters, "1" for the weeks of the domain.
    static QString TypeDomaineToString(const TypeDomaine& domaine);
    static TypeDomaine StringToTypeDomaine(const QString& texte);
    static QString TypeChampsDeBitsToString(const TypeChampsDeBits& champs);

    static QString TAlignmentToString(TAlignment alignement);
    static TAlignment StringToTAlignment(const QString& texte);
    static QString TFontStylesToString(TFontStyles styles);
    static TFontStyles StringToTFontStyles(const QString& texte);
    // A colour as the toolkit keeps it, $00BBGGRR, to "#RRGGBB" and back.
    static QString TColorToString(quint32 couleur);
    // A text that is not hexadecimal raises EConvertError.
    static quint32 StringToTColor(const QString& texte);

    // The platform's strict integer conversion: blanks in front, a sign,
    // decimal digits (or "$" / "0x" and hexadecimal digits), nothing after.
    static bool TryStrToInt(const QString& texte, qint32& valeur);

    // Takes the field before the first occurrence of the separator out of
    // the text (the text keeps what follows); without occurrence the field
    // is the whole text and the text becomes empty; an empty separator gives
    // the whole text and leaves it.
    static QString DecodeTexte(QString& texte, const QString& separateur);
    // The field is consumed even when its conversion fails.
    static bool DecodeInteger(QString& texte, const QString& separateur, qint32& valeur);
    static bool DecodeCardinal(QString& texte, const QString& separateur, quint32& valeur);
    static bool DecodeString(QString& texte, const QString& separateur, QString& valeur);
    // "1"/"true" and "0"/"false" in any case; another field leaves the value.
    static bool DecodeBoolean(QString& texte, const QString& separateur, bool& valeur);

    // The conversions of one field that the decoders apply, false (the
    // value left) when it does not convert.
    static bool ChampBoolean(const QString& champ, bool& valeur);
    static bool ChampCardinal(const QString& champ, quint32& valeur);
};
