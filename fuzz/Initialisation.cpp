// Linked into every fuzz target: the libraries are initialised once, as in
// every program, in a throwaway environment (temporary HOME, XDG folders,
// registry hives and program folder), so that nothing an input makes the
// readers do reaches the machine's settings.

#include "Cadre/Cadre.h"
#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Objets/Objets.h"
#include "Relais/Relais.h"

#include "EnvironnementTests.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const TEnvironnementTests environnement;
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    InitialiserCadre();
    InitialiserRelais();
    // What the libraries keep for the process (the traces among them) is
    // freed at exit, as every program's main does, before the leak check.
    std::atexit([] { FinaliserObjets(); });
    return 0;
}
