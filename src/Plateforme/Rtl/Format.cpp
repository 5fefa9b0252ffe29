/*
 * Implements Format: TAnalyseur walks the format once, copying literal text and expanding each '%'
 * specifier of the form [index:][-][width][.precision]type. Width, precision and index may be '*',
 * taking the next argument. Each conversion takes the argument at FProchain and checks its kind
 * against the type letter, raising EConvertError on any mismatch, bad specifier or missing
 * argument. Entier, Flottant and their helpers produce text that does not depend on the locale,
 * and the result is padded with spaces to the width.
 */
#include "Plateforme/Rtl/Format.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace {
// Indexes, widths and precisions above this are a bad format: a width taken
// from an argument must not be able to ask for gigabytes of spaces.
constexpr qint64 kNombreMaximal = 0xFFFF;
// The platform's limit on the digits of a float.
constexpr int kChiffresFlottantsMax = 18;

class TAnalyseur {
public:
    TAnalyseur(const QString& format, std::initializer_list<TVarRec> arguments)
        : FFormat(format), FArguments(arguments.begin()), FNombre(qsizetype(arguments.size())) {}

    QString Executer();

private:
    [[noreturn]] void Erreur() const {
        throw EConvertError(QStringLiteral("Format '") + FFormat +
                            QStringLiteral("' incorrect ou incompatible avec l'argument"));
    }
    // Answers a null QChar past the end, which matches no digit, ':' or '.', so parsing stops
    // there.
    QChar Car() const { return FPos < FFormat.size() ? FFormat[FPos] : QChar(); }
    const TVarRec& Argument() {
        if (FProchain >= FNombre) Erreur();
        return FArguments[FProchain++];
    }
    bool LireNombre(qint64& n);
    QString Convertir(char16_t type, int precision, const TVarRec& argument);

    // A reference: the analyser lives only inside Format, for as long as the caller's string does.
    const QString& FFormat;
    const TVarRec* FArguments;
    qsizetype FNombre;
    qsizetype FPos = 0;
    qsizetype FProchain = 0;
};

// Digits or "*" (the next argument, an integer); false when neither is there.
bool TAnalyseur::LireNombre(qint64& n) {
    if (Car() == u'*') {
        ++FPos;
        const TVarRec& a = Argument();
        if (a.Type() != TVarRec::Genre::Entier) Erreur();
        // An unsigned value above the limit is rejected before the cast, where a huge one would
        // turn negative; a negative signed value passes through and its caller handles it (width
        // 0, precision -1, index error).
        if (!a.Signe() && a.Bits() > quint64(kNombreMaximal)) Erreur();
        n = qint64(a.Bits());
        if (n > kNombreMaximal) Erreur();
        return true;
    }
    if (Car() < u'0' || Car() > u'9') return false;
    n = 0;
    while (Car() >= u'0' && Car() <= u'9') {
        n = n * 10 + (Car().unicode() - u'0');
        if (n > kNombreMaximal) Erreur();
        ++FPos;
    }
    return true;
}

QString Entier(const TVarRec& a, char16_t type, int precision) {
    bool negatif = false;
    quint64 valeur = a.Bits();
    if (type == u'd') {
        // 0 - valeur is unsigned negation, so the most negative qint64 gives 2^63 without
        // overflow.
        if (a.Signe() && qint64(valeur) < 0) {
            negatif = true;
            valeur = 0 - valeur;
        }
    } else if (!a.Large()) {
        // For example an Integer -1 prints as FFFFFFFF with %x or 4294967295 with %u.
        valeur &= 0xFFFFFFFFu;  // the 32-bit pattern of a negative Integer
    }
    QString chiffres = QString::number(valeur, type == u'x' ? 16 : 10).toUpper();
    if (chiffres.size() < precision) chiffres = chiffres.rightJustified(precision, u'0');
    return negatif ? u'-' + chiffres : chiffres;
}

// "1.00000000000000E+003": mantissa of `chiffres` significant digits, signed
// exponent of at least three digits.
QString Scientifique(double v, int chiffres) {
    const QString s = QString::number(v, 'e', chiffres - 1);
    const qsizetype e = s.indexOf(u'e');
    // 1000 with 15 digits: Qt gives "1.00000000000000e+03", rebuilt as "1.00000000000000E+003".
    return s.left(e) + u'E' + s[e + 1] + s.mid(e + 2).rightJustified(3, u'0');
}

// The shortest of fixed and scientific with `chiffres` significant digits,
// trailing zeros removed: fixed when the value is at least 0.00001 and has
// no more than `chiffres` digits before the point.
QString General(double v, int chiffres) {
    if (v == 0) return QStringLiteral("0");
    const QString s = QString::number(std::abs(v), 'e', chiffres - 1);
    const qsizetype e = s.indexOf(u'e');
    // Trace for 1234.5 with 15 digits: s is "1.23450000000000e+03", the mantissa becomes "12345"
    // once the zeros go, exposant is 3, giving "1234" then ".5".
    QString mantisse = s.left(e).remove(u'.');
    while (mantisse.size() > 1 && mantisse.endsWith(u'0')) mantisse.chop(1);
    const int exposant = s.mid(e + 1).toInt();
    QString r;
    if (exposant >= -5 && exposant < chiffres) {
        if (exposant >= 0) {
            // leftJustified pads a short mantissa: 1000 has mantissa "1" and exposant 3, giving
            // "1000".
            r = mantisse.left(exposant + 1).leftJustified(exposant + 1, u'0');
            if (mantisse.size() > exposant + 1) r += u'.' + mantisse.mid(exposant + 1);
        } else {
            // 0.00012: exposant -4, three zeros after "0.", then "12".
            r = QStringLiteral("0.") + QString(-exposant - 1, u'0') + mantisse;
        }
    } else {
        r = mantisse.left(1);
        if (mantisse.size() > 1) r += u'.' + mantisse.mid(1);
        r += u'E' + QString::number(exposant);
    }
    return v < 0 ? u'-' + r : r;
}

// Thousands separated by ','. The platform takes both separators from the
// locale; we pin them to the invariant ',' and '.' so that no text depends
// on the machine.
QString Milliers(QString s) {
    const qsizetype debut = s.startsWith(u'-') ? 1 : 0;
    qsizetype fin = s.indexOf(u'.');
    if (fin < 0) fin = s.size();
    // -1234567.89: debut 1, fin 8; commas go in at 5 then 2, giving -1,234,567.89.
    for (qsizetype i = fin - 3; i > debut; i -= 3) s.insert(i, u',');
    return s;
}

QString Flottant(double v, char16_t type, int precision) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    QString r;
    switch (type) {
    case u'f':
    case u'n':
        r = QString::number(v, 'f', precision < 0 ? 2 : qMin(precision, kChiffresFlottantsMax));
        if (type == u'n') r = Milliers(r);
        break;
    case u'e':
        r = Scientifique(v, precision < 0 ? 15 : qBound(1, precision, kChiffresFlottantsMax));
        break;
    default:
        r = General(v, precision < 0 ? 15 : qBound(1, precision, kChiffresFlottantsMax));
        break;
    }
    // A value that rounds to zero shows no sign.
    if (r.startsWith(u'-') && std::none_of(r.cbegin(), r.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        r.remove(0, 1);
    return r;
}

QString TAnalyseur::Convertir(char16_t type, int precision, const TVarRec& a) {
    switch (type) {
    case u'd':
    case u'u':
    case u'x':
        if (a.Type() != TVarRec::Genre::Entier) Erreur();
        return Entier(a, type, precision);
    case u'f':
    case u'e':
    case u'g':
    case u'n':
        if (a.Type() != TVarRec::Genre::Flottant) Erreur();
        return Flottant(a.Flottant(), type, precision);
    case u's':
        if (a.Type() != TVarRec::Genre::Chaine) Erreur();
        // Precision on %s truncates: %.3s of "abcdef" gives "abc".
        return precision >= 0 ? a.Chaine().left(precision) : a.Chaine();
    case u'p':
        if (a.Type() != TVarRec::Genre::Pointeur) Erreur();
        return QString::number(quintptr(a.Pointeur()), 16).toUpper().rightJustified(16, u'0');
    default:
        Erreur();
    }
}

QString TAnalyseur::Executer() {
    QString resultat;
    resultat.reserve(FFormat.size());
    while (FPos < FFormat.size()) {
        qsizetype suivant = FFormat.indexOf(u'%', FPos);
        if (suivant < 0) suivant = FFormat.size();
        resultat += QStringView(FFormat).mid(FPos, suivant - FPos);
        FPos = suivant;
        if (FPos == FFormat.size()) break;

        ++FPos;  // '%'
        if (Car() == u'%') {
            resultat += u'%';
            ++FPos;
            continue;
        }
        qint64 n = 0;
        bool nombre = LireNombre(n);
        // A number followed by ':' is an argument index; later specifiers continue from it, so
        // "%1:s %s" takes arguments 1 then 2.
        if (nombre && Car() == u':') {
            if (n < 0) Erreur();
            FProchain = qsizetype(n);
            ++FPos;
            nombre = false;
        }
        bool aGauche = false;
        // The '-' flag is looked for only when no width has been read yet, for example after an
        // index as in "%0:-8s".
        if (!nombre && Car() == u'-') {
            aGauche = true;
            ++FPos;
        }
        if (!nombre) nombre = LireNombre(n);
        // A width of 0, or a negative '*' width, means no padding.
        const int largeur = nombre && n > 0 ? int(n) : 0;
        int precision = -1;
        if (Car() == u'.') {
            ++FPos;
            // A '.' with no digits gives precision 0; a negative '*' precision counts as none.
            precision = LireNombre(n) ? (n < 0 ? -1 : int(n)) : 0;
        }
        if (FPos >= FFormat.size()) Erreur();
        // The type letter is lower-cased, so %D and %d are the same; a format that ends before the
        // type letter has already raised.
        const char16_t type = FFormat[FPos++].toLower().unicode();
        const TVarRec& argument = Argument();
        const QString texte = Convertir(type, precision, argument);
        resultat += aGauche ? texte.leftJustified(largeur) : texte.rightJustified(largeur);
    }
    return resultat;
}
}  // namespace

QString Format(const QString& format, std::initializer_list<TVarRec> arguments) {
    return TAnalyseur(format, arguments).Executer();
}
