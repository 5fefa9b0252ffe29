/*
 * Turns SIGTERM and SIGINT into a quit of the event loop. The handler writes one byte into one end
 * of a socket pair, and a QSocketNotifier on the other end, run by the main thread, calls quit.
 */
#include "SignauxArret.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignal[2] = {-1, -1};

void SurSignal(int) {
    const char octet = 1;
    // write is async-signal-safe; its result is ignored because the byte only has to wake the
    // notifier.
    [[maybe_unused]] const ssize_t n = ::write(gSignal[1], &octet, 1);
}

}  // namespace

bool BrancherSignauxArret() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignal) != 0) return false;
    // Lives as long as the application, which it stops.
    auto* arret = new QSocketNotifier(gSignal[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(arret, &QSocketNotifier::activated, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
    std::signal(SIGTERM, SurSignal);
    std::signal(SIGINT, SurSignal);
    return true;
}
