/*
 * Test runner for the interface tests: the environment object lives for the whole run, the
 * libraries are initialised in a fixed order before RUN_ALL_TESTS, and only the objects library is
 * finalised afterwards.
 */
#include "Cadre/Cadre.h"
#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Ihm/Ihm.h"
#include "Objets/Objets.h"

#include "EnvironnementTests.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const TEnvironnementTests environnement;
    ::testing::InitGoogleTest(&argc, argv);
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    InitialiserCadre();
    InitialiserIhm();
    const int resultat = RUN_ALL_TESTS();
    FinaliserObjets();
    return resultat;
}
