#include "Cadre/ServiceSystemd/SignauxArret.h"

#include "Plateforme/JournalSysteme/ExceptionsBoucle.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Written by the handler, read by the main thread; -1 while no watcher.
volatile sig_atomic_t gEcriture = -1;
struct sigaction gAncienTerm {};
struct sigaction gAncienInt {};

extern "C" void SurSignalArret(int) {
    const int sauve = errno;
    const int descripteur = gEcriture;
    if (descripteur >= 0) {
        const char octet = 1;
        // A full pipe already holds a stop request: losing this one is harmless.
        [[maybe_unused]] const ssize_t ecrit = ::write(descripteur, &octet, 1);
    }
    errno = sauve;
}

void Installer(int signal, struct sigaction& ancien) {
    struct sigaction action {};
    action.sa_handler = &SurSignalArret;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, &ancien);
}

}  // namespace

TSignauxArret::TSignauxArret(std::function<void()> action) : FAction(std::move(action)) {
    if (::pipe2(FTube, O_CLOEXEC | O_NONBLOCK) != 0) {
        FTube[0] = FTube[1] = -1;
        return;
    }
    FNotificateur = std::make_unique<QSocketNotifier>(FTube[0], QSocketNotifier::Read);
    QObject::connect(FNotificateur.get(), &QSocketNotifier::activated, FNotificateur.get(), [this] { Lire(); });
    gEcriture = FTube[1];
    Installer(SIGTERM, gAncienTerm);
    // Ctrl-C stops a program in a terminal, its input a pipe or not; a
    // program started in the background, SIGINT ignored, keeps ignoring it.
    struct sigaction actuel {};
    ::sigaction(SIGINT, nullptr, &actuel);
    FSigint = ::isatty(STDIN_FILENO) == 1 || actuel.sa_handler != SIG_IGN;
    if (FSigint) Installer(SIGINT, gAncienInt);
}

TSignauxArret::~TSignauxArret() {
    if (FTube[0] < 0) return;
    ::sigaction(SIGTERM, &gAncienTerm, nullptr);
    if (FSigint) ::sigaction(SIGINT, &gAncienInt, nullptr);
    gEcriture = -1;
    FNotificateur.reset();
    ::close(FTube[0]);
    ::close(FTube[1]);
}

void TSignauxArret::Lire() {
    char octets[16];
    bool recu = false;
    while (::read(FTube[0], octets, sizeof octets) > 0) recu = true;
    if (recu && FAction) ExecuterDepuisBoucle("signal d'arrêt", FAction);
}
