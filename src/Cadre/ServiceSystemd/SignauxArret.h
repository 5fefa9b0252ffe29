#pragma once
// The service manager's stop request on Linux: SIGTERM, and SIGINT (Ctrl-C)
// unless the program was started with it ignored (in the background). The signal handler only writes one byte into a
// pipe; the main thread reads it from the event loop and runs the stop
// action there, never from the handler itself.

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

class TSignauxArret {
public:
    // Installs the handlers (SIGINT when standard input is a terminal or
    // SIGINT is not ignored);
    // the action runs on the main thread, from the event loop, once per
    // signal received. One watcher at a time in the process.
    explicit TSignauxArret(std::function<void()> action);
    // Puts the previous handlers back.
    ~TSignauxArret();

    TSignauxArret(const TSignauxArret&) = delete;
    TSignauxArret& operator=(const TSignauxArret&) = delete;

    bool SurveilleSigint() const { return FSigint; }

private:
    void Lire();

    std::function<void()> FAction;
    std::unique_ptr<QSocketNotifier> FNotificateur;
    int FTube[2] = {-1, -1};
    bool FSigint = false;
};
