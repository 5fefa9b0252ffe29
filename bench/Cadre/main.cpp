// Benchmarks of the application framework, each case beside a hand-written
// baseline in the same run: the HTML event journal. Google Benchmark options
// apply (--benchmark_filter, --benchmark_repetitions, ...); the ratio table
// follows its output.

#include "Journal.h"

#include "Lancement.h"

#include "Cadre/Cadre.h"
#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Objets/Objets.h"

int main(int argc, char** argv) {
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    InitialiserCadre();
    const int resultat = LancerBancs(argc, argv, EnregistrerBancsJournal);
    FinaliserObjets();
    return resultat;
}
