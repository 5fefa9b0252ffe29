// Benchmarks of the network library, each case beside a hand-written
// baseline in the same run. Google Benchmark options apply
// (--benchmark_filter, --benchmark_repetitions, ...); the ratio table
// follows its output.

#include "BlackListage.h"

#include "Lancement.h"

#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Objets/Objets.h"

int main(int argc, char** argv) {
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    const int resultat = LancerBancs(argc, argv, [] { return EnregistrerBancsBlackListage(); });
    FinaliserObjets();
    return resultat;
}
