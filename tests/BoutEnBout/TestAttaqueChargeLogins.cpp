// Many logins in a burst, as the load mode makes them: within the server's
// rules (presence requests a second, logins from one address) every client
// logs in; past them the refused client is told the cause it was given.

#include "EssaiOutilsReseau.h"

namespace {

using AttaqueChargeLogins = EssaiOutilsReseau;

// The stand-in data server answers a few presence requests a second and
// drops the rest: the load asks once, then all its clients connect there.
TEST_F(AttaqueChargeLogins, TheLoadFindsTheServerOnceThenEveryClientLogsIn) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    auto charge = Client({QStringLiteral("--port-udp"), PortUdp, QStringLiteral("--charge"), QStringLiteral("9"),
                          QStringLiteral("--duree"), QStringLiteral("300"), QStringLiteral("--debit"), QStringLiteral("20")},
                         false);
    QString sortie;
    EXPECT_EQ(Executer(*charge, sortie), 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("charge connectés 9 en"))) << sortie.toStdString();
    qsizetype demandes = 0;
    for (const QString& ligne : Serveur->Lignes())
        if (ligne.contains(QStringLiteral(" CM_DEMANDER_PRESENCE("))) ++demandes;
    EXPECT_EQ(demandes, 1) << Serveur->Tout().toStdString();
}

// Each login straight at the data server costs its address points that only
// ten idle minutes give back; at the limit the address is suspended, and the
// client that reaches it is cut with that cause, which it tells.
TEST_F(AttaqueChargeLogins, AClientCutAtTheAddressLimitTellsTheCauseItWasGiven) {
    ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--limite-blacklistage"), QStringLiteral("100")}));
    auto charge = Client({QStringLiteral("--charge"), QStringLiteral("5"), QStringLiteral("--duree"), QStringLiteral("200")});
    QString sortie;
    EXPECT_EQ(Executer(*charge, sortie), 1) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QRegularExpression(
        QStringLiteral("(connexion|login) refusée? : coupé par le serveur, cause 8 : adresse suspendue"))))
        << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(QStringLiteral("sans réponse"))) << sortie.toStdString();
}

}  // namespace
