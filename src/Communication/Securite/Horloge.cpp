/*
 * Supplies the machine's clock behind IHorloge and converts Qt local date-times into the
 * platform's fractional-day TDateTime and its text forms.
 */
#include "Communication/Securite/Horloge.h"

#include "Objets/Calendrier/Calendrier.h"

#include <QTime>

#include <chrono>
#include <cmath>

namespace {

class THorlogeSysteme : public IHorloge {
public:
    TDateTime Maintenant() const override { return DateHeureLocale(QDateTime::currentDateTime()); }
    qint64 Monotone() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

}  // namespace

const IHorloge& HorlogeSysteme() {
    // A single instance, built on the first call and shared by every caller.
    static const THorlogeSysteme horloge;
    return horloge;
}

TDateTime DateHeureLocale(const QDateTime& moment) {
    // The day number plus the elapsed fraction of the day: 06:00 is 21,600,000 ms, which adds
    // 0.25.
    return TDateTime(double(QDateVersDate(moment.date())) +
                     moment.time().msecsSinceStartOfDay() / kMillisecondesParJour);
}

QString HeureEnChaine(TDateTime ADate) {
    const double jours = std::floor(double(ADate));
    // Rounding can reach the next midnight, and the modulo folds it back: 86,399,999.6 ms rounds
    // to 86,400,000, shown as 00:00:00.
    const qint64 ms = std::llround((double(ADate) - jours) * kMillisecondesParJour) % qint64(kMillisecondesParJour);
    return QTime::fromMSecsSinceStartOfDay(int(ms)).toString(QStringLiteral("hh:mm:ss"));
}

QString DateHeureEnChaineCourte(TDateTime ADate) { return DateEnChaine(ADate) + u' ' + HeureEnChaine(ADate); }
