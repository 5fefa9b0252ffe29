/*
 * Converts simple values to and from their texts: booleans, cardinals, dates, week domains, bit
 * lists, alignments, font styles and colours. It also cuts fields out of a separated text. Each
 * Decode method takes one field off the front of the text with DecodeTexte, then converts it with
 * TryStrToInt, ChampBoolean or ChampCardinal. The text passed by reference shrinks with each call,
 * so fields must be decoded in their order. StringToTDateTime and StringToTColor raise
 * EConvertError on bad input, while the decoders answer false.
 */
#include "Cadre/Formateurs/ConversionChaine.h"

#include "Objets/Calendrier/ConversionDateHeure.h"

#include "Objets/Calendrier/Calendrier.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <QRegularExpression>

#include <cmath>

namespace {

struct TNomStyle {
    TFontStyle Style;
    const char16_t* Nom;
};
// The order of this table is the order in which TFontStylesToString writes names: bold with
// underline gives "fsBoldfsUnderline". StringToTFontStyles looks for each name as a substring, so
// the names may come in any order, and separators between them are ignored.
constexpr TNomStyle kStyles[] = {
    {fsBold, u"fsBold"}, {fsItalic, u"fsItalic"}, {fsUnderline, u"fsUnderline"}, {fsStrikeOut, u"fsStrikeOut"}};

// 0..15 for an ASCII hexadecimal digit, else -1.
int ValeurChiffre(QChar caractere) {
    // Only ASCII digits and letters count, so any other Unicode digit gives -1. TryStrToInt and
    // StringToTColor rely on this to reject such characters.
    const char16_t c = caractere.unicode();
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Marked noreturn so callers can use it like a throw statement in their checks.
[[noreturn]] void DateInvalide(const QString& texte) {
    throw EConvertError(Format(Calendrier_RS_DateInvalide_S.Texte(), {texte}));
}

}  // namespace

QString TMethodesConversionChaine::BooleanToString(bool valeur) {
    // StringToBoolean reads "vrai" back, but ChampBoolean does not.
    return valeur ? QStringLiteral("vrai") : QStringLiteral("faux");
}

bool TMethodesConversionChaine::StringToBoolean(const QString& texte) {
    return texte == QStringLiteral("1") || texte.compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0 ||
           texte.compare(QStringLiteral("VRAI"), Qt::CaseInsensitive) == 0;
}

QString TMethodesConversionChaine::CardinalToString(quint32 valeur, qint32 longueur) {
    // rightJustified pads but does not cut: 7 with length 3 gives "007", while 12345 with length 3
    // stays "12345".
    return QString::number(valeur).rightJustified(longueur, u'0');
}

quint32 TMethodesConversionChaine::StringToCardinal(const QString& texte) {
    bool ok = false;
    // A failed or overflowing conversion gives 0, which cannot be told apart from the text "0".
    const quint32 valeur = texte.toUInt(&ok);
    return ok ? valeur : 0;
}

QString TMethodesConversionChaine::TDateTimeToString(bool avecHeure, TDateTime date) {
    const QDateTime moment = DateTimeVersQDateTime(date);
    QString texte = moment.date().toString(QStringLiteral("dd/MM/yyyy"));
    const QTime heure = moment.time();
    // The comparison drops milliseconds, so a time of 0:00:00.400 writes no time part, and the
    // written time never shows milliseconds.
    if (avecHeure && QTime(heure.hour(), heure.minute(), heure.second()) != QTime(0, 0))
        texte += moment.time().toString(QStringLiteral(" HH:mm:ss"));
    return texte;
}

TDateTime TMethodesConversionChaine::StringToTDateTime(const QString& texte, bool avecHeure) {
    // Only the first blank separates the date part from the time part.
    const qsizetype blanc = texte.indexOf(u' ');
    const QString partieDate = blanc < 0 ? texte : texte.left(blanc);
    // "." and "/" both separate, even mixed within one text. Any count of parts other than three
    // is invalid.
    const QStringList jma = partieDate.split(QRegularExpression(QStringLiteral("[./]")));
    if (jma.size() != 3) DateInvalide(texte);
    bool ok[3] = {};
    // QDate takes year, month, day, so the third part is the year. A two-digit year such as "99"
    // stays year 99.
    const QDate date(jma[2].toInt(&ok[2]), jma[1].toInt(&ok[1]), jma[0].toInt(&ok[0]));
    if (!ok[0] || !ok[1] || !ok[2] || !date.isValid()) DateInvalide(texte);
    QTime heure(0, 0);
    // Without the flag the time part is ignored. With the flag but no blank, the time is midnight.
    if (avecHeure && blanc >= 0) {
        const QStringList hms = texte.mid(blanc + 1).split(u':');
        if (hms.size() != 3) DateInvalide(texte);
        bool okh[3] = {};
        // QTime validity rejects hour 24, minute 60 and second 60.
        heure = QTime(hms[0].toInt(&okh[0]), hms[1].toInt(&okh[1]), hms[2].toInt(&okh[2]));
        if (!okh[0] || !okh[1] || !okh[2] || !heure.isValid()) DateInvalide(texte);
    }
    return DateHeureLocale(QDateTime(date, heure));
}

QString TMethodesConversionChaine::TypeDomaineToString(const TypeDomaine& domaine) {
    QString texte;
    texte.reserve(kDerniereSemaineDomaine);
    // One character per week, in week order; a week outside the domain writes '0'.
    for (qint32 semaine = kPremiereSemaineDomaine; semaine <= kDerniereSemaineDomaine; ++semaine)
        texte += domaine.Contient(semaine) ? u'1' : u'0';
    return texte;
}

TypeDomaine TMethodesConversionChaine::StringToTypeDomaine(const QString& texte) {
    TypeDomaine domaine;
    // A short text leaves its missing weeks out of the domain, and characters past the last week
    // are ignored. Only '1' adds a week.
    for (qint32 semaine = kPremiereSemaineDomaine; semaine <= kDerniereSemaineDomaine && semaine <= texte.size();
         ++semaine)
        if (texte[semaine - 1] == u'1') domaine.AjouterSemaine(semaine);
    return domaine;
}

QString TMethodesConversionChaine::TypeChampsDeBitsToString(const TypeChampsDeBits& champs) {
    QString texte;
    // One character per bit, in list order; there is no reverse conversion here.
    for (const bool bit : champs) texte += bit ? u'1' : u'0';
    return texte;
}

QString TMethodesConversionChaine::TAlignmentToString(TAlignment alignement) {
    switch (alignement) {
        case taRightJustify:
            return QStringLiteral("taRightJustify");
        case taCenter:
            return QStringLiteral("taCenter");
        case taLeftJustify:
            break;
    }
    // Any value other than the two named ones writes "taLeftJustify".
    return QStringLiteral("taLeftJustify");
}

TAlignment TMethodesConversionChaine::StringToTAlignment(const QString& texte) {
    // The match is case-sensitive: any other text, empty included, gives taLeftJustify.
    if (texte == QStringLiteral("taCenter")) return taCenter;
    if (texte == QStringLiteral("taRightJustify")) return taRightJustify;
    return taLeftJustify;
}

QString TMethodesConversionChaine::TFontStylesToString(TFontStyles styles) {
    QString texte;
    for (const TNomStyle& style : kStyles)
        if (styles & style.Style) texte += QString::fromUtf16(style.Nom);
    return texte;
}

TFontStyles TMethodesConversionChaine::StringToTFontStyles(const QString& texte) {
    TFontStyles styles = 0;
    for (const TNomStyle& style : kStyles)
        if (texte.contains(QString::fromUtf16(style.Nom))) styles |= style.Style;
    return styles;
}

QString TMethodesConversionChaine::TColorToString(quint32 couleur) {
    const auto hexa = [](quint32 octet) {
        return QStringLiteral("%1").arg(octet & 0xFF, 2, 16, QChar(u'0')).toUpper();
    };
    // The low byte is red, so 0x00FF8000 gives "#0080FF". Bits above the third byte are not
    // written.
    return u'#' + hexa(couleur) + hexa(couleur >> 8) + hexa(couleur >> 16);
}

quint32 TMethodesConversionChaine::StringToTColor(const QString& texte) {
    QString chiffres = texte;
    // Only the first "#" is removed, wherever it stands. A second one fails the digit check.
    const qsizetype diese = chiffres.indexOf(u'#');
    if (diese >= 0) chiffres.remove(diese, 1);
    // At most 8 digits so the value fits 32 bits. The digit loop runs before toUInt so that
    // prefixes, signs and blanks are rejected.
    bool ok = !chiffres.isEmpty() && chiffres.size() <= 8;
    for (const QChar c : chiffres) ok = ok && ValeurChiffre(c) >= 0;
    const quint32 rgb = ok ? chiffres.toUInt(&ok, 16) : 0;
    if (!ok) throw EConvertError(Format(QStringLiteral("'%s' n'est pas une valeur entière correcte"), {texte}));
    // Swaps the first and third bytes back: "#0080FF" gives 0x00FF8000. With 8 digits, the top
    // byte is dropped.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

bool TMethodesConversionChaine::TryStrToInt(const QString& texte, qint32& valeur) {
    qsizetype i = 0;
    while (i < texte.size() && texte[i] == u' ') ++i;
    bool negatif = false;
    // The sign comes before any hexadecimal prefix, so "-$10" gives -16.
    if (i < texte.size() && (texte[i] == u'-' || texte[i] == u'+')) negatif = texte[i++] == u'-';
    int base = 10;
    if (i < texte.size() && texte[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < texte.size() && texte[i] == u'0' && (texte[i + 1] == u'x' || texte[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // A text with no digit fails, for example "", "-" or "$".
    if (i >= texte.size()) return false;
    qint64 nombre = 0;
    for (; i < texte.size(); ++i) {
        const int chiffre = ValeurChiffre(texte[i]);
        if (chiffre < 0 || chiffre >= base) return false;
        nombre = nombre * base + chiffre;
        // Caps the accumulator just past 32 bits, so a long string of digits cannot overflow it.
        // The range checks below decide the final result.
        if (nombre > qint64(0x100000000)) return false;
    }
    if (base == 16) {
        // Hexadecimal digits give the 32-bit pattern.
        if (nombre > qint64(0xFFFFFFFF)) return false;
        // Hexadecimal gives a bit pattern: "$FFFFFFFF" gives -1, and "-$FFFFFFFF" gives 1.
        valeur = qint32(quint32(nombre));
        if (negatif) valeur = -valeur;
        return true;
    }
    // In decimal, "2147483648" fails but "-2147483648" is accepted, because the sign is applied
    // before the range check.
    if (negatif) nombre = -nombre;
    if (nombre < qint64(INT32_MIN) || nombre > qint64(INT32_MAX)) return false;
    valeur = qint32(nombre);
    return true;
}

QString TMethodesConversionChaine::DecodeTexte(QString& texte, const QString& separateur) {
    if (separateur.isEmpty()) return texte;
    const qsizetype position = texte.indexOf(separateur);
    // From "a;b" with ";" the calls answer "a" and then "b", leaving the text empty. Later calls
    // answer empty fields.
    if (position < 0) return std::exchange(texte, QString());
    const QString champ = texte.left(position);
    texte.remove(0, position + separateur.size());
    return champ;
}

bool TMethodesConversionChaine::DecodeInteger(QString& texte, const QString& separateur, qint32& valeur) {
    qint32 nombre = 0;
    // On failure the output stays untouched, though the field is already consumed.
    if (!TryStrToInt(DecodeTexte(texte, separateur), nombre)) return false;
    valeur = nombre;
    return true;
}

bool TMethodesConversionChaine::DecodeCardinal(QString& texte, const QString& separateur, quint32& valeur) {
    // Goes through TryStrToInt, so a cardinal above INT32_MAX fails. "$FFFFFFFF" reads as -1 and
    // is rejected.
    return ChampCardinal(DecodeTexte(texte, separateur), valeur);
}

bool TMethodesConversionChaine::DecodeString(QString& texte, const QString& separateur, QString& valeur) {
    valeur = DecodeTexte(texte, separateur);
    // Any field, empty included, succeeds.
    return true;
}

bool TMethodesConversionChaine::DecodeBoolean(QString& texte, const QString& separateur, bool& valeur) {
    return ChampBoolean(DecodeTexte(texte, separateur), valeur);
}

bool TMethodesConversionChaine::ChampBoolean(const QString& champ, bool& valeur) {
    // Unlike StringToBoolean, "vrai" is not accepted, and "0" or "false" give a definite false.
    if (champ == QStringLiteral("1") || champ.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
        valeur = true;
        return true;
    }
    if (champ == QStringLiteral("0") || champ.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
        valeur = false;
        return true;
    }
    return false;
}

bool TMethodesConversionChaine::ChampCardinal(const QString& champ, quint32& valeur) {
    qint32 nombre = 0;
    // Negative values, including hexadecimal patterns with the top bit set, are rejected.
    if (!TryStrToInt(champ, nombre) || nombre < 0) return false;
    valeur = quint32(nombre);
    return true;
}
