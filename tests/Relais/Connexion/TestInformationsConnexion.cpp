// The automatic reconnection's rule over a clock the test moves, and the
// connection values kept whole.

#include "Relais/Connexion/InformationsConnexion.h"
#include "Objets/Outils/HorlogeManuelle.h"

#include <gtest/gtest.h>

namespace {

// One minute in the milliseconds that Avancer and Monotone use: the 0.2-minute gap in the next
// tests is 12000 of these.
constexpr qint64 kMinute = 60000;

// Each test gets a fresh hand-moved clock and a connection-info object built on it, so
// ReconnexionPossible reads time only from Horloge.
struct Reconnexion : ::testing::Test {
    THorlogeManuelle Horloge;
    Ref<TInformationsConnexion> Infos = CreerRef<TInformationsConnexion>(Horloge);

    // The relay's call: doubling, 0.2 minute, 30 minutes.
    bool Possible() {
        // Takes the limits from the class's own constants, so these tests follow whatever values
        // the relay passes.
        return Infos->ReconnexionPossible(true, TInformationsConnexion::kEcartMinimumMinutes,
                                          TInformationsConnexion::kDureeMaximumMinutes);
    }
};

TEST_F(Reconnexion, LesAttentesDoublent) {
    EXPECT_FALSE(Possible());  // off
    Infos->SetMiseEnServiceAutomatique(false);
    Infos->SetReconnexionAutomatique(true);
    // SetReconnexionAutomatique(true) undid the false set just before it, so switching
    // reconnection on turns automatic putting in service back on.
    EXPECT_TRUE(Infos->GetMiseEnServiceAutomatique());
    EXPECT_TRUE(Possible());  // no attempt noted yet
    Horloge.Avancer(2 * kMinute);
    Infos->NoterTentative();  // at 2 minutes
    // Attempts allowed at 4, 8 and 16 minutes from the start, not a moment before.
    for (const qint64 suivante : {4, 8, 16}) {
        SCOPED_TRACE(suivante);
        // Whole minutes elapsed, taking 1000000 ms as the clock's starting monotone reading: after
        // the attempt at 2 minutes this gives 2, so the next line advances 2 * 60000 - 1 = 119999
        // ms to one ms before 4 minutes.
        const qint64 ecoule = (Horloge.Monotone() - 1000000) / kMinute;
        Horloge.Avancer((suivante - ecoule) * kMinute - 1);
        EXPECT_FALSE(Possible());
        Horloge.Avancer(1);
        EXPECT_TRUE(Possible());
        Infos->NoterTentative();
    }
    // The next doubled wait would end at 32 minutes, but 30.5 is past the maximum counted from
    // switching reconnection on, so the check refuses and switches reconnection off.
    Horloge.Avancer(14 * kMinute + 30000);  // 30.5 minutes after the start
    EXPECT_FALSE(Possible());
    EXPECT_FALSE(Infos->EstReconnexionAutomatique());
    EXPECT_TRUE(Infos->GetMiseEnServiceAutomatique());
}

TEST_F(Reconnexion, UneTentativeImmediateNeRelancePasSansFin) {
    Infos->SetReconnexionAutomatique(true);
    Infos->NoterTentative();  // at once: nothing elapsed before it
    EXPECT_FALSE(Possible());
    Horloge.Avancer(12000 - 1);
    EXPECT_FALSE(Possible());
    Horloge.Avancer(1);  // 0.2 minute
    EXPECT_TRUE(Possible());
}

TEST_F(Reconnexion, SansDoublementNiLimites) {
    Infos->SetReconnexionAutomatique(true);
    Horloge.Avancer(kMinute);
    Infos->NoterTentative();
    EXPECT_TRUE(Infos->ReconnexionPossible(false, 0, 0));  // a minimum gap of 0 always allows
    // Right after the attempt at 1 minute, the half-minute gap has not elapsed.
    EXPECT_FALSE(Infos->ReconnexionPossible(false, 0.5, 0));
    Horloge.Avancer(kMinute / 2);
    EXPECT_TRUE(Infos->ReconnexionPossible(false, 0.5, 0));
    Horloge.Avancer(1000 * kMinute);
    EXPECT_TRUE(Infos->ReconnexionPossible(false, 0.5, 0));  // a maximum of 0 never gives up
    Infos->SetReconnexionAutomatique(false);
    // Switched off, no gap or limit allows an attempt.
    EXPECT_FALSE(Infos->ReconnexionPossible(false, 0, 0));
    Infos->NoterTentative();  // off: not noted
    Infos->SetReconnexionAutomatique(true);
    // True: with reconnection just switched on again, neither the 0.2-minute gap nor the 30-minute
    // maximum blocks it.
    EXPECT_TRUE(Infos->ReconnexionPossible(true, 0.2, 30));
}

TEST(InformationsConnexion, ValeursGardeesEntieres) {
    // Built without a clock, unlike the fixture's object: the defaults are putting in service on,
    // reconnection off and an empty login.
    const Ref<IInformationsConnexion> infos = CreerRef<TInformationsConnexion>();
    EXPECT_TRUE(infos->GetMiseEnServiceAutomatique());
    EXPECT_FALSE(infos->EstReconnexionAutomatique());
    EXPECT_EQ(infos->GetLogin(), TypeLoginCrypte{});
    TypeLoginCrypte login;
    for (int i = 0; i < kTailleLoginCrypte; ++i) login.FValeurCryptee[i] = quint8(i + 1);
    TypeMotDePasseCrypte motDePasse;
    for (int i = 0; i < kTailleMotDePasseCrypte; ++i) motDePasse.FValeurCryptee[i] = quint8(0xF0 - i);
    infos->SetLoginEtendu(login);
    infos->SetMotDePasseEtendu(motDePasse);
    infos->SetAdresseServeur(QStringLiteral("10.0.0.1"));
    infos->SetPortServeur(QStringLiteral("49500"));
    infos->SetVersionServeur(TypeVersion::Creer({20, 0}, QStringLiteral("ZEB")));
    EXPECT_EQ(infos->GetLoginEtendu(), login);
    EXPECT_EQ(infos->GetMotDePasseEtendu(), motDePasse);
    // The extended login is stored apart: setting it leaves the plain login empty.
    EXPECT_EQ(infos->GetLogin(), TypeLoginCrypte{});
    EXPECT_EQ(infos->GetAdresseServeur(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(infos->GetPortServeur(), QStringLiteral("49500"));
    // ToString gives only the numbers, without the "ZEB" text passed to Creer.
    EXPECT_EQ(TypeVersion::ToString(infos->GetVersionServeur()), QStringLiteral("20.0"));
}

}  // namespace
