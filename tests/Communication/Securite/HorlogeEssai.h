#pragma once
// A clock that moves only when the test says so.

#include "Communication/Securite/Horloge.h"

#include <QDate>
#include <QTime>

#include <cmath>

class THorlogeEssai : public IHorloge {
public:
    // 25/04/2012 10:00:00, monotonic origin 1000 s.
    THorlogeEssai() : FLocale(DateHeureLocale(QDateTime(QDate(2012, 4, 25), QTime(10, 0)))) {}

    TDateTime Maintenant() const override { return FLocale; }
    qint64 Monotone() const override { return FMonotone; }

    // Both clocks move on.
    void Avancer(qint64 millisecondes) {
        FMonotone += millisecondes;
        FLocale = TDateTime(double(FLocale) + millisecondes / kMillisecondesParJour);
    }
    void AvancerSecondes(double secondes) { Avancer(std::llround(secondes * 1000)); }
    // The machine's time is set again (daylight saving, by hand): the
    // monotonic clock does not move.
    void ChangerHeureLocale(qint64 millisecondes) {
        FLocale = TDateTime(double(FLocale) + millisecondes / kMillisecondesParJour);
    }

private:
    TDateTime FLocale;
    qint64 FMonotone = 1000000;
};
