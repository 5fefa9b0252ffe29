#pragma once
// What a service does with the data server's refusals of its login. Nobody
// is there to type another password: the login of the command line would be
// sent again at once, for ever. Each refusal in a row is journalled and
// waits before the next attempt, twice as long as the one before up to a
// cap; past a bounded number the service gives up, so that the service
// manager and the administrator see it. A login granted starts the count
// again.

#include <QtGlobal>

class TRefusLogin {
public:
    static constexpr qint64 kPremiereAttenteMs = 5000;
    static constexpr qint64 kAttenteMaxMs = 300000;
    static constexpr qint32 kRefusMax = 10;

    // Notes a refusal: its rank from 1.
    qint32 Noter() { return ++FRefus; }
    void Reinitialiser() { FRefus = 0; }
    qint32 Refus() const { return FRefus; }
    bool Abandon() const { return FRefus >= kRefusMax; }
    // The wait after the refusals noted so far.
    qint64 Attente() const;

private:
    qint32 FRefus = 0;
};
