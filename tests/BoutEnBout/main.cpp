/*
 * Runs every Google Test case with the tests' environment built before the QCoreApplication and
 * destroyed after it.
 */
#include "EnvironnementTests.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    const TEnvironnementTests environnement;
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
