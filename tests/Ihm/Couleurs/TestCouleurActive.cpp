/*
 * Checks THvCouleurActive with no control: by default the active colour is 0 and the inactive one
 * is 0x00B3B3B3, and the setters change what GetCouleur returns for each state.
 */
#include "Ihm/Couleurs/CouleurActive.h"

#include <gtest/gtest.h>

namespace {

TEST(CouleurActive, ChoixParEtatSansControle) {
    THvCouleurActive paire(nullptr);
    EXPECT_EQ(paire.GetCouleur(true), 0u);
    EXPECT_EQ(paire.GetCouleur(false), 0x00B3B3B3u);
    paire.SetCouleurInactive(0x00123456);
    paire.SetCouleur(true, 0x00654321);
    EXPECT_EQ(paire.CouleurInactive(), 0x00123456u);
    EXPECT_EQ(paire.GetCouleur(true), 0x00654321u);
}

}  // namespace
