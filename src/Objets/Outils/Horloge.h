#pragma once
// The clock of whatever measures delays or dates what it shows. Delays are
// measured on a monotonic clock, which neither daylight saving nor a change
// of the machine's time moves; the local date and time only dates what is
// shown or traced. Users take the clock as a borrowed reference, the
// machine's by default, so that tests give a clock of their own and no test
// of a delay sleeps.

#include <QDateTime>
#include <QtGlobal>

class IHorloge {
public:
    virtual ~IHorloge() = default;
    // The local date and time.
    virtual QDateTime Maintenant() const = 0;
    // Milliseconds since an origin of the clock's own; never goes back.
    virtual qint64 Monotone() const = 0;
};

// The machine's clock.
const IHorloge& HorlogeSysteme();
