// The relay program: the libraries' initialisations in the system's order,
// then the application object's whole run, whose answer is the exit status.

#include "Cadre/Application/ApplicationOrvo.h"
#include "Cadre/Cadre.h"
#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Objets/Objets.h"
#include "Relais/Application/ApplicationRazideZeB.h"
#include "Relais/Relais.h"

int main() {
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    InitialiserCadre();
    InitialiserRelais();
    int sortie = kSortieEchec;
    try {
        sortie = CreerInstanceApplication()->Executer();
    } catch (...) {
        // Executer answers every failure; only the construction can get here.
    }
    FinaliserObjets();
    return sortie;
}
