#pragma once
// Port numbers typed by the user: a number, or a service name when allowed,
// checked against the ranges of ports: registered and system ports (1 to
// 49151) are accepted with a warning, dynamic ports (49152 to 65535)
// silently, anything else is refused.

#include "Ihm/Editeurs/ChampsSaisie.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"

#include <QRect>
#include <QString>

class QWidget;

// Protocols of the service names: 0 UDP, 1 TCP, any other value none.
inline constexpr int kProtocolePortUdp = 0;
inline constexpr int kProtocolePortTcp = 1;

enum TVerdictPort : int {
    kPortValide = 0,
    kPortServiceInconnu = 1,
    kPortInvalide = 2,
    kPortReserve = 3,
};

// The port of the text: its number, or the port of the service of that
// name in the system's services database; its verdict.
TVerdictPort AnalyserPort(const QString& texte, int protocole, qint32& port);

// The verdict told to the user through the program-wide message box (the
// box is always freed after use, whatever `libererApres`); false only for an
// invalid port.
bool VerifierPort(const QString& texte, int protocole, bool libererApres);

// What a port input takes beyond the usual.
struct TOptionsSaisiePort {
    // The keys that end the input (Enter alone when none).
    TToucheSaisieProc Rappel;
    // "0": the system chooses the port, where the caller allows it.
    bool ZeroAutorise = false;
};

// Port input over a rectangle: a service name of at most 30 characters
// (blanks removed) when allowed, else a number from 1 to 99999 (49500 to
// start with when the text is not a number). The text is written back only
// when the port is accepted.
bool SaisirPort(QString& port, int protocole, QWidget& parent, const QRect& rectangle, TypeToucheDeValidation& touche,
                bool nomsServicesAutorises, const TOptionsSaisiePort& options = {});
