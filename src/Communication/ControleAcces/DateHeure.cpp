/*
 * Converts a Qt date-time to a day-counted TDateTime (whole days plus the elapsed fraction of a
 * day) and formats such values as "hh:mm:ss" and date-plus-time texts.
 */
#include "Communication/ControleAcces/DateHeure.h"

#include "Objets/Calendrier/Calendrier.h"

#include <QTime>

#include <cmath>

TDateTime DateHeureLocale(const QDateTime& moment) {
    // Noon gives 43200000 / 86400000 = 0.5 added to the day number.
    return TDateTime(double(QDateVersDate(moment.date())) +
                     moment.time().msecsSinceStartOfDay() / kMillisecondesParJour);
}

QString HeureEnChaine(TDateTime ADate) {
    const double jours = std::floor(double(ADate));
    // A fraction that rounds up to a full day's milliseconds wraps to 0, since QTime holds no
    // valid time at 86400000 ms.
    const qint64 ms = std::llround((double(ADate) - jours) * kMillisecondesParJour) % qint64(kMillisecondesParJour);
    return QTime::fromMSecsSinceStartOfDay(int(ms)).toString(QStringLiteral("hh:mm:ss"));
}

QString DateHeureEnChaineCourte(TDateTime ADate) { return DateEnChaine(ADate) + u' ' + HeureEnChaine(ADate); }
