/*
 * Runs the relay window test suite: the test environment and the test application come first, then
 * Google Test reads the command line, each layer is initialised from Objets up to RelaisIhm, and
 * the registered tests run.
 */
#include "Cadre/Cadre.h"
#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
#include "Ihm/Ihm.h"
#include "Objets/Objets.h"
#include "Relais/Relais.h"
#include "RelaisIhm/RelaisIhm.h"

#include "EnvironnementTests.h"
#include "HarnaisIhm/ApplicationEssai.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const TEnvironnementTests environnement;
    // The test platform and the application object, before anything uses Qt.
    TApplicationIhmEssai application(argc, argv, {ORVO_REFERENCES_IHM, ORVO_ARTEFACTS_IHM});
    ::testing::InitGoogleTest(&argc, argv);
    InitialiserObjets();
    InitialiserDonnees();
    InitialiserCommunication();
    InitialiserCadre();
    InitialiserRelais();
    InitialiserIhm();
    InitialiserRelaisIhm();
    // The result is kept so FinaliserObjets runs before main returns it.
    const int resultat = RUN_ALL_TESTS();
    FinaliserObjets();
    return resultat;
}
