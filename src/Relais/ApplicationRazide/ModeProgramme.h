#pragma once
// The relay program's mode, chosen from its command line and whether a
// display is there, before anything starts. "-svc" (TServiceNTOrvo::
// ServiceDemande, the service shell's reading) is always the service, and
// with any other parameters than ADRESSE PORT MOTDEPASSE the line is refused;
// "--terminal", or no display, is the run in a terminal; otherwise the
// windows. The parameters after the first "--" are not the program's.

#include <QProcessEnvironment>
#include <QStringList>

enum class TModeProgramme {
    Aide,          // --help
    Installation,  // an option that installs or removes the service
    Service,       // ADRESSE PORT MOTDEPASSE -svc
    Terminal,      // ADRESSE PORT, without display or with --terminal
    Fenetre,       // with a display: no parameters, or the shortcuts' ADRESSE PORT
    Incorrect      // none of these: the usage is shown, status 2
};

struct TChoixMode {
    TModeProgramme Mode = TModeProgramme::Incorrect;
    // The program's parameters as the application reads them (path first):
    // "--terminal", which only chooses the mode, taken out.
    QStringList Parametres;
};

// The switch that asks for the terminal whatever the display.
inline constexpr char16_t kOptionTerminal[] = u"--terminal";

// `parametres`: the process's, program path first.
TChoixMode ChoisirMode(const QStringList& parametres, bool ecranDisponible);

// DISPLAY or WAYLAND_DISPLAY set and not empty.
bool EcranDisponible(const QProcessEnvironment& environnement = QProcessEnvironment::systemEnvironment());
