#include "Ihm/Ihm.h"

#include <gtest/gtest.h>

// Initialising twice must be harmless: every program and test main calls it.
TEST(Ihm, InitialisationRepetee) {
    InitialiserIhm();
    SUCCEED();
}
