#pragma once
// A clock that moves only when told: tests and benchmarks drive the delays
// they check by hand.

#include "Objets/Outils/Horloge.h"

class THorlogeManuelle : public IHorloge {
public:
    // Starts at that local time, monotonic origin 1000 s.
    explicit THorlogeManuelle(const QDateTime& locale = QDateTime(QDate(2012, 4, 25), QTime(10, 0)));

    // The fields of the local time, tagged UTC so that no daylight-saving
    // change of the machine running the tests moves them.
    QDateTime Maintenant() const override { return FOrigineLocale.addMSecs(FDecalageLocal); }
    qint64 Monotone() const override { return FMonotone; }

    // Both clocks move on.
    void Avancer(qint64 millisecondes) {
        FMonotone += millisecondes;
        FDecalageLocal += millisecondes;
    }
    void AvancerSecondes(double secondes);
    // The machine's time is set again (daylight saving, by hand): the
    // monotonic clock does not move.
    void ChangerHeureLocale(qint64 millisecondes) { FDecalageLocal += millisecondes; }

private:
    QDateTime FOrigineLocale;
    qint64 FDecalageLocal = 0;
    qint64 FMonotone = 1000000;
};
