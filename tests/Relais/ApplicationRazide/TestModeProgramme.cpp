// The relay program's mode from its command line and the display.

#include "Relais/ApplicationRazide/ModeProgramme.h"

#include <gtest/gtest.h>

namespace {

// Ecran says whether a display is available; Restants is what ChoisirMode must return after the
// program path.
struct TCasMode {
    const char* Nom;
    QStringList Parametres;  // after the program's path
    bool Ecran;
    TModeProgramme Mode;
    QStringList Restants;  // the application's parameters after the path
};

// Prepended to each case's parameters and to its expected result.
const QString kProgramme = QStringLiteral("/opt/RazideZEB");

// Turns UTF-8 literals into a QStringList, so the cases can list words briefly.
QStringList L(std::initializer_list<const char*> mots) {
    QStringList liste;
    for (const char* mot : mots) liste << QString::fromUtf8(mot);
    return liste;
}

}  // namespace

// With a display, windows by default; --terminal anywhere forces the terminal and is removed;
// without a display the terminal, or Incorrect with no parameters; the terminal needs two
// parameters; -svc or /SVC in any case gives Service but never windows; an installation switch
// with -svc is Incorrect; --help gives Aide; nothing after "--" is read as a switch.
TEST(ModeProgramme, LAffichageLeCommutateurTerminalEtLeServiceDecident) {
    using enum TModeProgramme;
    const TCasMode cas[] = {
        {"windows, no parameters", {}, true, Fenetre, {}},
        {"windows, the shortcut's address and port", L({"h", "49500"}), true, Fenetre, L({"h", "49500"})},
        {"windows, one parameter", L({"h"}), true, Fenetre, L({"h"})},
        {"terminal asked with a display", L({"--terminal", "h", "49500"}), true, Terminal, L({"h", "49500"})},
        {"terminal switch anywhere", L({"h", "--terminal", "49500"}), true, Terminal, L({"h", "49500"})},
        {"no display: the terminal", L({"h", "49500"}), false, Terminal, L({"h", "49500"})},
        {"no display, no parameters", {}, false, Incorrect, {}},
        {"terminal with one parameter", L({"--terminal", "h"}), true, Incorrect, L({"h"})},
        {"service with a display", L({"h", "49500", "X", "-svc"}), true, Service, L({"h", "49500", "X", "-svc"})},
        {"service, switch in any case", L({"/SVC", "h", "49500", "X"}), false, Service, L({"/SVC", "h", "49500", "X"})},
        {"service never windows", L({"h", "-svc"}), true, Incorrect, L({"h", "-svc"})},
        {"service with the terminal switch", L({"h", "49500", "X", "-svc", "--terminal"}), false, Service,
         L({"h", "49500", "X", "-svc"})},
        {"installation", L({"-InstallerServiceNT", "h", "49500"}), true, Installation, L({"-InstallerServiceNT", "h", "49500"})},
        {"removal", L({"/desinstallerservicent"}), false, Installation, L({"/desinstallerservicent"})},
        {"installation with the service switch", L({"-InstallerServiceNT", "h", "49500", "-svc"}), false, Incorrect,
         L({"-InstallerServiceNT", "h", "49500", "-svc"})},
        {"help first", L({"h", "--help"}), true, Aide, {}},
        {"debugging parameters are not the program's", L({"h", "49500", "--", "--terminal", "-svc"}), true, Fenetre,
         L({"h", "49500", "--", "--terminal", "-svc"})},
    };
    for (const TCasMode& c : cas) {
        const TChoixMode choix = ChoisirMode(QStringList{kProgramme} + c.Parametres, c.Ecran);
        EXPECT_EQ(choix.Mode, c.Mode) << c.Nom;
        // Aide's remaining parameters are not checked.
        if (c.Mode != Aide) {
            EXPECT_EQ(choix.Parametres, QStringList{kProgramme} + c.Restants) << c.Nom;
        }
    }
}

// A display means a non-empty DISPLAY or a set WAYLAND_DISPLAY; an empty environment or an empty
// DISPLAY means none.
TEST(ModeProgramme, UnAffichageEstX11OuWayland) {
    const auto avec = [](const char* variable, const char* valeur) {
        QProcessEnvironment environnement;
        // A null variable leaves the environment empty.
        if (variable) environnement.insert(QString::fromLatin1(variable), QString::fromLatin1(valeur));
        return EcranDisponible(environnement);
    };
    EXPECT_FALSE(avec(nullptr, nullptr));
    EXPECT_FALSE(avec("DISPLAY", ""));
    EXPECT_TRUE(avec("DISPLAY", ":0"));
    EXPECT_TRUE(avec("WAYLAND_DISPLAY", "wayland-0"));
}
