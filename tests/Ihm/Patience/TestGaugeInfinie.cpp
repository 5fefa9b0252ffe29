// The endless gauge: steps on manual timers, the restart from the left,
// stopping, and starting when shown.

#include "Ihm/Patience/GaugeInfinie.h"

#include "Objets/Outils/HorlogeManuelle.h"
#include "Objets/Outils/MinuteursManuels.h"

#include <gtest/gtest.h>

class JaugeInfinie : public ::testing::Test {
protected:
    THorlogeManuelle FHorloge;
    TMinuteursManuels FMinuteurs{FHorloge};
};

TEST_F(JaugeInfinie, AvanceDUnPixelToutesLesDixMillisecondesEtRepartDeGauche) {
    THvGaugeInfinie jauge(nullptr, FMinuteurs);
    jauge.resize(60, jauge.height());
    jauge.show();
    ASSERT_TRUE(jauge.EnMarche());
    const int depart = jauge.Position();
    EXPECT_LT(depart, 2);  // the squares come in from the left
    FMinuteurs.Avancer(10);
    EXPECT_EQ(jauge.Position(), depart + 1);
    FMinuteurs.Avancer(50);
    EXPECT_EQ(jauge.Position(), depart + 6);
    while (jauge.Position() < jauge.width() - 3) FMinuteurs.Avancer(10);
    FMinuteurs.Avancer(10);  // the first square passes width - 2
    EXPECT_EQ(jauge.Position(), depart);
}

TEST_F(JaugeInfinie, ArreterRemetLesCarresA2) {
    THvGaugeInfinie jauge(nullptr, FMinuteurs);
    jauge.show();
    FMinuteurs.Avancer(100);
    jauge.Arreter();
    EXPECT_FALSE(jauge.EnMarche());
    EXPECT_EQ(jauge.Position(), 2);
    FMinuteurs.Avancer(100);
    EXPECT_EQ(jauge.Position(), 2);
}

TEST_F(JaugeInfinie, DemarreQuandElleSeMontre) {
    THvGaugeInfinie jauge(nullptr, FMinuteurs);
    jauge.SetStartAuto(true);
    EXPECT_FALSE(jauge.EnMarche());  // hidden: nothing to paint yet
    jauge.show();
    EXPECT_TRUE(jauge.EnMarche());
    jauge.hide();
    EXPECT_FALSE(jauge.EnMarche());
    jauge.SetStartAuto(false);
    jauge.show();
    EXPECT_FALSE(jauge.EnMarche());
}
