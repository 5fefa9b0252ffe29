#pragma once
// What the application object stands on: Qt's application object and its
// event loop, seen as the window framework's application (terminate request,
// one message handled at a time, an idle handler with its "done" flag). The
// idle pass runs when the event dispatcher is about to wait; a pass that
// clears "done" asks for another at once through a zero-delay timer. No
// exception crosses the event loop: what an idle pass raises goes to the
// exception handler.

#include "Objets/Noyau/MulticastEvent.h"

#include <QObject>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QCoreApplication;

class TApplicationPlateforme {
public:
    // Creates Qt's application object from the program's parameters when
    // there is none yet (service mode needs no display: QCoreApplication).
    TApplicationPlateforme();
    ~TApplicationPlateforme();

    TApplicationPlateforme(const TApplicationPlateforme&) = delete;
    TApplicationPlateforme& operator=(const TApplicationPlateforme&) = delete;

    // The idle handler: runs each time the loop is about to wait, unless an
    // idle pass is running already. Its argument starts true.
    TMethode<bool&> OnIdle;
    // Receives what an idle pass or a message raised, inside its catch.
    std::function<void(std::exception_ptr)> OnException;

    bool Terminated() const { return FTerminated; }
    // Asks the message loop to end, waking it when it waits.
    void Terminate();
    // Set by the message loop while it runs.
    bool Running = false;

    // One pass: handles what waits; when nothing does, runs the idle pass and
    // waits for something to come (never once terminated).
    void HandleMessage();

    // Idle passes run so far.
    qint64 PassesIdle() const { return FPassesIdle; }

private:
    void AvantAttente();

    // Qt keeps pointers to the parameters for the application object's life.
    int FArgc = 0;
    std::vector<QByteArray> FArguments;
    std::vector<char*> FArgv;
    std::unique_ptr<QCoreApplication> FApplicationQt;  // only when created here
    QObject FContexte;
    QTimer FRelance;
    bool FTerminated = false;
    bool FEnIdle = false;
    qint64 FPassesIdle = 0;
};
