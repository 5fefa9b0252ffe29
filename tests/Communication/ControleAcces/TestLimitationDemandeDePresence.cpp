/*
 * Checks, against a manual clock, the limiter that counts presence datagrams per whole second of
 * the monotonic clock. Past the per-second maximum it enters a limitation that refuses datagrams
 * until its delay has passed and a later second has begun. Each saturation is kept in an events
 * table, which is shown as text or as HTML. The table-driven cases each build a fresh clock and
 * limiter, so nothing carries over from one case to the next.
 */
#include "Communication/ControleAcces/LimitationDemandeDePresence.h"

#include "Objets/Outils/HorlogeManuelle.h"

#include <gtest/gtest.h>

namespace {

struct Limitation : ::testing::Test {
    THorlogeManuelle Horloge;
    // Members are built in declaration order, so Horloge already exists when Limiteur is given it.
    TClassLimitationDemandeDePresence Limiteur{Horloge};

    // How many of n datagrams received now are handled.
    int Traites(int n) {
        int traites = 0;
        // Each bool answer adds 0 or 1, so the sum is the number of datagrams allowed.
        for (int i = 0; i < n; ++i) traites += Limiteur.AutoriserSignalerPresence();
        return traites;
    }
};

TEST_F(Limitation, SevenDatagramsInOneSecondAreHandledAndTheEighthRefused) {
    EXPECT_EQ(Traites(7), 7);  // one uncounted, five counted, one that starts the limitation
    EXPECT_TRUE(Limiteur.SignalerPresenceEnLimitation());
    EXPECT_FALSE(Limiteur.AutoriserSignalerPresence());
}

// The count starts again at each whole second, whatever the local time says.
TEST_F(Limitation, CountsPerWholeSecondOfTheMonotonicClock) {
    struct Cas {
        const char* Nom;
        // With 999 ms both bursts of six fall in one count of twelve, past the maximum. With 1000
        // ms or more, the second burst opens a new count of six, which stays below it.
        qint64 Ecart;  // ms between two bursts of six datagrams
        bool EnLimitation;
    };
    const Cas cas[] = {
        {"same second", 999, true},
        {"next second", 1000, false},
        {"one minute later", 60000, false},
        {"one hour later", 3600000, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        THorlogeManuelle horloge;
        TClassLimitationDemandeDePresence limiteur(horloge);
        // Six datagrams in one second are all handled and never start a limitation on their own.
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(limiteur.AutoriserSignalerPresence());
        horloge.Avancer(c.Ecart);
        for (int i = 0; i < 6; ++i) limiteur.AutoriserSignalerPresence();
        EXPECT_EQ(limiteur.SignalerPresenceEnLimitation(), c.EnLimitation);
    }
}

TEST_F(Limitation, ChangingTheMachinesTimeNeitherEndsNorStartsALimitation) {
    // Local time moves one hour back, one hour forward or one minute forward. The count must not
    // notice: 3 + 4 = 7 datagrams in one second start the limitation, and the next one, after a
    // second shift, is still refused.
    for (const qint64 changement : {-3600000LL, 3600000LL, 60000LL}) {
        THorlogeManuelle horloge;
        TClassLimitationDemandeDePresence limiteur(horloge);
        for (int i = 0; i < 3; ++i) limiteur.AutoriserSignalerPresence();
        horloge.ChangerHeureLocale(changement);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(limiteur.AutoriserSignalerPresence());
        EXPECT_TRUE(limiteur.SignalerPresenceEnLimitation()) << changement;
        horloge.ChangerHeureLocale(changement);
        EXPECT_FALSE(limiteur.AutoriserSignalerPresence()) << changement;
    }
}

// A limitation lasts its delay and then to the next whole second. With 10 s, 10.999 s is still
// refused and 11 s is handled. With 0 s, it lasts until the next second.
TEST_F(Limitation, TheLimitationLastsMoreThanItsDelay) {
    struct Cas {
        quint32 Delai;
        double Apres;  // seconds after the start
        bool Traite;
    };
    const Cas cas[] = {
        {10, 10, false},   {10, 10.999, false}, {10, 11, true},
        {10, 300, true},   {0, 0.5, false},     {0, 1, true},  // level 1: the first datagram of a later second
        {30, 30.5, false}, {30, 31, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Delai << " s, datagram at " << c.Apres << " s");
        THorlogeManuelle horloge;
        TClassLimitationDemandeDePresence limiteur(horloge);
        limiteur.SetDelaiLimitationPourLesDemandesDePresenceEnSecondes(c.Delai);
        // The seventh datagram starts the limitation, so Apres is counted from that moment.
        for (int i = 0; i < 7; ++i) limiteur.AutoriserSignalerPresence();
        ASSERT_TRUE(limiteur.SignalerPresenceEnLimitation());
        horloge.AvancerSecondes(c.Apres);
        EXPECT_EQ(limiteur.AutoriserSignalerPresence(), c.Traite);
        EXPECT_EQ(limiteur.SignalerPresenceEnLimitation(), !c.Traite);
    }
}

TEST_F(Limitation, AfterALimitationCountingStartsAfresh) {
    Traites(7);
    Horloge.AvancerSecondes(11);
    // The datagram that ends it opens a fresh count: it and five more are
    // handled, the seventh starts a new limitation.
    EXPECT_EQ(Traites(7), 7);
    EXPECT_FALSE(Limiteur.AutoriserSignalerPresence());
    // Both saturations, before and after the 11 s, were recorded.
    EXPECT_EQ(Limiteur.TableEvenements().NombreArticles(), 2u);
}

TEST_F(Limitation, SettingsOfTheLevelApply) {
    // With a maximum of 50, 51 datagrams are handled without a limitation. The 52nd is still
    // handled but starts one, just as the 7th does under the default.
    Limiteur.SetNombreSignalerPresenceParSecondeMaximum(50);
    EXPECT_EQ(Traites(51), 51);
    EXPECT_FALSE(Limiteur.SignalerPresenceEnLimitation());
    EXPECT_TRUE(Limiteur.AutoriserSignalerPresence());
    EXPECT_TRUE(Limiteur.SignalerPresenceEnLimitation());
}

TEST_F(Limitation, TheTwentyMostRecentSaturationsAreShownNewestFirst) {
    EXPECT_EQ(Limiteur.ProduireChainePourAffichageEvenementLimitationDemandeDePresence(), QString());
    EXPECT_EQ(Limiteur.ProduireChainePourAffichageHTMLEvenementLimitationDemandeDePresence(), QString());
    // A delay of 0 lets each burst's limitation end before the next burst, so all 21 bursts
    // saturate.
    Limiteur.SetDelaiLimitationPourLesDemandesDePresenceEnSecondes(0);
    for (int i = 0; i < 21; ++i) {
        Traites(7);
        Horloge.AvancerSecondes(61);  // 10:00:00, 10:01:01, ...
    }
    // Only the 20 most recent saturations are kept; the oldest is dropped.
    EXPECT_EQ(Limiteur.TableEvenements().NombreArticles(), 20u);
    const QStringList elements = Limiteur.ProduireChainePourAffichageEvenementLimitationDemandeDePresence().split(u';');
    // Each element ends with ';', so splitting 20 entries gives 21 pieces, the last one empty.
    ASSERT_EQ(elements.size(), 21);
    EXPECT_EQ(elements.first(), QStringLiteral("25/04/2012 10:20:20"));
    EXPECT_EQ(elements[19], QStringLiteral("25/04/2012 10:01:01"));  // 10:00:00 went
    EXPECT_EQ(elements.last(), QString());
}

TEST_F(Limitation, HtmlTableOfTheReport) {
    Traites(7);
    // Eleven seconds end the default limitation, as in AfterALimitationCountingStartsAfresh, so
    // the second burst records a second saturation.
    Horloge.Avancer(11000);
    Traites(7);
    EXPECT_EQ(
        Limiteur.ProduireChainePourAffichageHTMLEvenementLimitationDemandeDePresence(),
        QStringLiteral("<BR><TABLE cellspacing=\"0\" cellpadding=\"0\" width=300px>"
                       "<TR><TD COLSPAN=2 class=titreborddroit>Saturation du serveur sur le réseau local</TD></TR>"
                       "<TR><TD class=contenubordgauche >25/04/2012</TD><TD class=contenuborddroit>10:00:11</TD></TR>"
                       "<TR><TD class=contenubordgauche >25/04/2012</TD><TD class=contenuborddroit>10:00:00</TD></TR>"
                       "</TABLE><BR>"));
}

}  // namespace
