// Benchmarks of the window toolkit, each case beside Qt's own widget doing
// the same work in the same run, on the offscreen platform. Google
// Benchmark options apply; the ratio table follows its output.

#include "Listes.h"

#include "Lancement.h"

#include "Cadre/Cadre.h"
#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Ihm/Ihm.h"
#include "Objets/Objets.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    InitialiserCadre();
    InitialiserIhm();
    int resultat = 0;
    {
        int argcQt = 1;
        QApplication application(argcQt, argv);
        resultat = LancerBancs(argc, argv, EnregistrerBancsListes);
    }
    FinaliserObjets();
    return resultat;
}
