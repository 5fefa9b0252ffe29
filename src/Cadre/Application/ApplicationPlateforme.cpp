/*
 * Wraps Qt's core application for the framework's loop. The constructor creates QCoreApplication
 * from copied parameters when none exists, and hooks the dispatcher's about-to-block signal to the
 * idle pass. HandleMessage drives one loop step, Terminate raises the flag and wakes the
 * dispatcher, and the zero-delay timer asks for further passes.
 */
#include "Cadre/Application/ApplicationPlateforme.h"

#include "Cadre/LigneDeCommande/LigneDeCommande.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>

TApplicationPlateforme::TApplicationPlateforme() {
    if (!QCoreApplication::instance()) {
        // FArgv points into the buffers held by FArguments and ends with a null entry. The program
        // name falls back to "orvo" when there are no parameters.
        for (const QString& parametre : TCmdLine::ParametresPlateforme()) FArguments.push_back(QFile::encodeName(parametre));
        if (FArguments.empty()) FArguments.push_back(QByteArrayLiteral("orvo"));
        for (QByteArray& argument : FArguments) FArgv.push_back(argument.data());
        FArgv.push_back(nullptr);
        FArgc = int(FArguments.size());
        FApplicationQt = std::make_unique<QCoreApplication>(FArgc, FArgv.data());
    }
    FRelance.setSingleShot(true);
    FRelance.setInterval(0);
    // The timer only wakes the loop: the pass it asks for runs at the next wait.
    FRelance.callOnTimeout(&FContexte, [] {});
    if (QAbstractEventDispatcher* repartiteur = QAbstractEventDispatcher::instance())
        QObject::connect(repartiteur, &QAbstractEventDispatcher::aboutToBlock, &FContexte, [this] { AvantAttente(); });
}

TApplicationPlateforme::~TApplicationPlateforme() {
    FRelance.stop();
    if (QAbstractEventDispatcher* repartiteur = QAbstractEventDispatcher::instance())
        QObject::disconnect(repartiteur, nullptr, &FContexte, nullptr);
}

void TApplicationPlateforme::Terminate() {
    FTerminated = true;
    if (QAbstractEventDispatcher* repartiteur = QAbstractEventDispatcher::instance()) repartiteur->wakeUp();
}

void TApplicationPlateforme::HandleMessage() {
    // Once terminated, the call never blocks, so the loop's last pass only drains what is pending.
    QCoreApplication::processEvents(FTerminated ? QEventLoop::AllEvents : QEventLoop::WaitForMoreEvents);
    // Objects let go from the loop's events go now, as a running loop would free them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TApplicationPlateforme::AvantAttente() {
    // FEnIdle stops a pass from re-entering itself if the handler runs the event loop.
    if (FEnIdle || !OnIdle || FTerminated) return;
    FEnIdle = true;
    bool termine = true;
    try {
        ++FPassesIdle;
        OnIdle(termine);
    } catch (...) {
        if (OnException) OnException(std::current_exception());
    }
    FEnIdle = false;
    // A handler that left termine false gets another pass: the timer fires at once and wakes the
    // loop.
    if (!termine) FRelance.start();
}
