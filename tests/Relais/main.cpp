/*
 * Runs the relay's tests: builds the test environment, lets gtest read its flags, initialises the
 * modules from objects up to the relay, runs every test, finalises objects and returns gtest's
 * result.
 */
#include "Cadre/Cadre.h"
#include "Relais/Relais.h"
#include "Communication/Communication.h"
#include "Donnees/Donnees.h"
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
    InitialiserRelais();
    const int resultat = RUN_ALL_TESTS();
    FinaliserObjets();
    return resultat;
}
