/*
 * Runs every test in the program with a TEnvironnementTests alive for the whole run.
 */
#include "EnvironnementTests.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const TEnvironnementTests environnement;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
