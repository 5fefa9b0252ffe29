/*
 * Two collators for French (France), built once on first use as function statics, and two
 * upper-casing helpers that rewrite a copy one code unit at a time.
 */
#include "Plateforme/Rtl/Chaines.h"

#include <QCollator>
#include <QLocale>

const QCollator& CollateurFrancais(bool sensibleALaCasse) {
    static const QCollator sensible(QLocale(QLocale::French, QLocale::France));
    static const QCollator insensible = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return sensibleALaCasse ? sensible : insensible;
}

int ComparerTextesFrancais(const QString& a, const QString& b, bool sensibleALaCasse) {
    const int r = CollateurFrancais(sensibleALaCasse).compare(a, b);
    // QCollator::compare may answer any negative or positive int; this narrows it to -1 or 1.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

QString MajusculesAscii(const QString& texte) {
    QString r = texte;
    for (QChar& c : r) c = QChar(MajusculeAscii(c.unicode()));
    return r;
}

QString MajusculesParCaractere(const QString& texte) {
    QString r = texte;
    for (QChar& c : r) c = c.toUpper();
    return r;
}
