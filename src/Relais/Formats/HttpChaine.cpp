/*
 * Implements the text codec. Every Decoder method first cuts its field with DecodageInformation,
 * then converts it. The conversions between values and short texts are either passed to the
 * framework's TMethodesConversionChaine or done here with Qt. Numbers and dates that cannot be
 * read give 0, and only ExtraireNombre raises.
 */
#include "Relais/Formats/HttpChaine.h"

#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <QStringList>

#include <cstring>

namespace {

// The field after the separator without taking it.
QString ChampSuivant(const QString& texte, const QString& separateur) {
    // Works on a copy, so DecoderCardinalAvecDefaut can look at the next field without consuming
    // it.
    QString copie = texte;
    return _THttpChaine::DecodageInformation(copie, separateur);
}

bool LireEntier64(const QString& texte, qint64& valeur) {
    bool ok = false;
    valeur = texte.trimmed().toLongLong(&ok, 10);
    return ok;
}

// A decimal number of at most nine digits.
bool LireNombre(QStringView texte, int& valeur) {
    // Nine digits at most keep valeur * 10 within an int: the largest, 999999999, stays below
    // 2^31.
    if (texte.isEmpty() || texte.size() > 9) return false;
    valeur = 0;
    for (const QChar c : texte) {
        if (c < u'0' || c > u'9') return false;
        valeur = valeur * 10 + (c.unicode() - u'0');
    }
    return true;
}

[[noreturn]] void NombreIllisible(const QString& texte) {
    throw EConvertError(Format(QStringLiteral("'%s' n'est pas une valeur en virgule flottante correcte"), {texte}));
}

}  // namespace

QString _THttpChaine::DecodageInformation(QString& texte, const QString& separateur) {
    // Example: "a;b;c" with ";" gives "a" and leaves "b;c"; with "|" it gives "a;b;c" and leaves
    // the text empty.
    const qsizetype position = separateur.isEmpty() ? -1 : texte.indexOf(separateur);
    if (position < 0) return std::exchange(texte, QString());
    const QString champ = texte.left(position);
    texte.remove(0, position + separateur.size());
    return champ;
}

bool _THttpChaine::DecoderString(QString& texte, const QString& separateur, QString& valeur) {
    valeur = DecodageInformation(texte, separateur);
    return true;
}

bool _THttpChaine::DecoderBoolean(QString& texte, const QString& separateur, bool& valeur) {
    return TMethodesConversionChaine::ChampBoolean(DecodageInformation(texte, separateur), valeur);
}

bool _THttpChaine::DecoderInteger(QString& texte, const QString& separateur, qint32& valeur) {
    qint32 nombre = 0;
    // The caller's value is written only on success, so it keeps its old content when the field is
    // no integer.
    if (!TMethodesConversionChaine::TryStrToInt(DecodageInformation(texte, separateur), nombre)) return false;
    valeur = nombre;
    return true;
}

bool _THttpChaine::DecoderCardinal(QString& texte, const QString& separateur, quint32& valeur) {
    return TMethodesConversionChaine::ChampCardinal(DecodageInformation(texte, separateur), valeur);
}

bool _THttpChaine::DecoderCardinalAvecDefaut(QString& texte, const QString& separateur, quint32& valeur,
                                             quint32 defaut, const QString& texteDefaut) {
    if (ChampSuivant(texte, separateur) == texteDefaut) {
        valeur = defaut;
        return true;
    }
    return DecoderCardinal(texte, separateur, valeur);
}

bool _THttpChaine::DecoderNumeroConnexion(QString& texte, const QString& separateur, quint32& valeur) {
    // An empty text gives 0 without cutting anything; otherwise the next field is read as a
    // cardinal.
    if (texte.isEmpty()) {
        valeur = 0;
        return true;
    }
    return DecoderCardinal(texte, separateur, valeur);
}

bool _THttpChaine::DecoderDate(QString& texte, const QString& separateur, TDateTime& valeur) {
    valeur = StringToTDateTime(DecodageInformation(texte, separateur), true);
    return true;
}

bool _THttpChaine::StringToBoolean(const QString& texte) {
    return texte == QStringLiteral("1") || texte.compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0;
}

QString _THttpChaine::BooleanToString(bool valeur) { return valeur ? QStringLiteral("true") : QStringLiteral("false"); }

quint32 _THttpChaine::StringToCardinal(const QString& texte) { return quint32(StringToInteger(texte)); }

qint32 _THttpChaine::StringToInteger(const QString& texte) {
    qint64 valeur = 0;
    // The 64-bit value keeps only its low 32 bits: "4294967295" gives -1 here and 4294967295
    // through StringToCardinal, and an unreadable text gives 0.
    return LireEntier64(texte, valeur) ? qint32(quint32(quint64(valeur))) : 0;
}

QString _THttpChaine::CardinalToString(quint32 valeur, qint32 longueur) {
    return TMethodesConversionChaine::CardinalToString(valeur, longueur);
}

QString _THttpChaine::IntegerToString(qint32 valeur, qint32 longueur) {
    // Zeros are added, never cut: 7 at length 3 gives "007", while 1234 at length 2 stays "1234".
    return QString::number(valeur).rightJustified(longueur, u'0');
}

double _THttpChaine::StringToDouble(const QString& texte) {
    QString lisible = texte.trimmed();
    lisible.replace(kSeparateurDecimal, u'.');
    bool ok = false;
    const double valeur = lisible.toDouble(&ok);
    return ok ? valeur : 0;
}

QString _THttpChaine::DoubleToString(double valeur) {
    // Fifteen significant digits, with the point written as a comma: 0.5 gives "0,5".
    return QString::number(valeur, 'g', 15).replace(u'.', kSeparateurDecimal);
}

QString _THttpChaine::TDateTimeToString(bool avecHeure, TDateTime date) {
    return TMethodesConversionChaine::TDateTimeToString(avecHeure, date);
}

TDateTime _THttpChaine::StringToTDateTime(const QString& date, bool avecHeure) {
    const QStringList parties = date.split(u' ');
    // A "." or "/" between day, month and year both become "/" before the cut; fewer or more than
    // three parts, or a part with anything but digits, give 0.
    const QStringList jma = FormaterDate(parties[0]).split(kSeparateurDate);
    int jour = 0;
    int mois = 0;
    int annee = 0;
    if (jma.size() != 3 || !LireNombre(jma[0], jour) || !LireNombre(jma[1], mois) || !LireNombre(jma[2], annee))
        return 0;
    int hms[3] = {0, 0, 0};
    // Without a time part the hour stays 00:00:00. "14:7" fills hours and minutes and leaves the
    // seconds at 0, while an empty piece, as in "14:", gives 0.
    if (avecHeure && parties.size() > 1 && !parties[1].isEmpty()) {
        const QStringList morceaux = parties[1].split(u':');
        if (morceaux.size() > 3) return 0;
        for (qsizetype i = 0; i < morceaux.size(); ++i)
            if (!LireNombre(morceaux[i], hms[i])) return 0;
    }
    const QDate jourLu(annee, mois, jour);
    const QTime heureLue(hms[0], hms[1], hms[2]);
    // QDate and QTime reject impossible values, such as a month 13 or an hour 24.
    if (!jourLu.isValid() || !heureLue.isValid()) return 0;
    try {
        return DateHeureLocale(QDateTime(jourLu, heureLue));
    } catch (const Exception&) {
        return 0;  // a date beyond the platform's range
    }
}

QString _THttpChaine::TypeEnsembleToString(const TypeEnsemble& ensemble, int n) {
    QString texte;
    // Character k-1 tells element k, and element 0 is never written. The bound keeps bitset::test
    // from throwing past 87. Elements 1 and 3 with n = 3 give "101".
    for (int k = 1; k <= n; ++k) texte += k < int(ensemble.size()) && ensemble.test(size_t(k)) ? u'1' : u'0';
    return texte;
}

TypeEnsemble _THttpChaine::StringToTypeEnsemble(const QString& texte, int n) {
    TypeEnsemble ensemble;
    const int fin = qMin<int>(n, int(texte.size()));
    // Reads at most n characters, limited also by the text's length and by element 87; any
    // character but "1" leaves its element clear.
    for (int k = 1; k <= fin && k < int(ensemble.size()); ++k)
        if (texte[k - 1] == u'1') ensemble.set(size_t(k));
    return ensemble;
}

TypeDomaine _THttpChaine::StringCourteToTypeDomaine(const QString& texte) {
    TypeDomaine domaine;
    return ChaineVersDomaine(texte, domaine) ? domaine : kDomaineVide;
}

QString _THttpChaine::SetOfToString(const void* valeur, qsizetype taille) {
    quint8 octets[4] = {};
    // Up to four bytes are copied into a zeroed buffer and put together little-endian: the bytes
    // 01 02 give 513.
    std::memcpy(octets, valeur, size_t(qBound(qsizetype(0), taille, qsizetype(4))));
    const quint32 image = quint32(octets[0]) | quint32(octets[1]) << 8 | quint32(octets[2]) << 16 | quint32(octets[3]) << 24;
    return QString::number(image);
}

QString _THttpChaine::FormaterNombre(const QString& texte) {
    QString resultat = texte;
    return resultat.replace(u'.', kSeparateurDecimal).replace(u',', kSeparateurDecimal);
}

QString _THttpChaine::FormaterDate(const QString& texte) {
    QString resultat = texte;
    return resultat.replace(u'.', kSeparateurDate).replace(u'/', kSeparateurDate);
}

double _THttpChaine::ExtraireNombre(const QString& texte, qsizetype debut) {
    QString pris;
    bool separateurVu = false;
    // A position below 1 starts at the first character. The taking stops at the first other
    // character or at a second separator: "ab12,5x" from 3 takes "12,5", which is read as 12.5.
    for (qsizetype i = qMax<qsizetype>(debut, 1) - 1; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c >= u'0' && c <= u'9') {
            pris += c;
        } else if ((c == u'.' || c == u',') && !separateurVu) {
            separateurVu = true;
            pris += c;
        } else {
            break;
        }
    }
    QString lisible = FormaterNombre(pris);
    lisible.replace(kSeparateurDecimal, u'.');
    bool ok = false;
    const double valeur = lisible.toDouble(&ok);
    // When nothing is taken, as when the position holds no digit, EConvertError is raised.
    if (!ok) NombreIllisible(pris);
    return valeur;
}
