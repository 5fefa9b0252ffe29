// Outside links that send many requests at once and never read the
// replies, against the relay program: what they cost it, and whether a user
// is still served meanwhile.

#include "EssaiRessourcesRelais.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

using AttaqueLecteurLent = EssaiRessourcesRelais;

TEST_F(AttaqueLecteurLent, FiveLinksPipeliningRequestsTheyNeverReadCostTheRelayLittleAndDelayNoUser) {
    // Many profiles: each reply to the partial user base weighs.
    ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie() + QStringList{QStringLiteral("--profils"), QStringLiteral("1000")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelaisMemoireReelle());
    qint64 seul = 0;
    ASSERT_NO_FATAL_FAILURE(PremierLogin(seul));
    const qint64 avant = MemoireResidente(Relais->Pid());
    ASSERT_GT(avant, 0);
    qint64 pic = avant;
    auto lents = ClientRelais({QStringLiteral("--lecteur-lent"), QStringLiteral("300"), QStringLiteral("--connexions"),
                               QStringLiteral("5"), QStringLiteral("--duree"), QStringLiteral("10000"),
                               QStringLiteral("--attente"), QStringLiteral("20000")});
    ASSERT_TRUE(lents->AttendreLigne(QStringLiteral("^lecteur lent : 1500 demandes envoyées")).hasMatch())
        << lents->Tout().toStdString();
    // A user logs in and is served while they hold their links, each of its
    // waits bounded (unmended, the data server had their 1,500 requests to
    // answer first).
    QElapsedTimer chrono;
    chrono.start();
    auto utilisateur = ClientRelais(Login(5) + QStringList{QStringLiteral("--echos"), QStringLiteral("3"),
                                                           QStringLiteral("--attente"), QStringLiteral("20000")});
    const int code = TerminerEnMesurant(*utilisateur, pic, 60000);
    const qint64 service = chrono.elapsed();
    QString sortie = utilisateur->Tout();
    EXPECT_EQ(code, 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("échos 3 de 0 octets reçus intacts"))) << sortie.toStdString();
    EXPECT_EQ(TerminerEnMesurant(*lents, pic, 40000), 0) << lents->Tout().toStdString();
    // Each link held a few replies at most, not hundreds.
    const qint64 croissance = pic - avant;
    std::printf("relais : +%lld Kio de mémoire résidente ; login seul en %lld ms, sous l'attaque en %lld ms\n",
                croissance, seul, service);
    EXPECT_LT(croissance, 64 * 1024);
    // The relay still serves.
    auto apres = ClientRelais(Login(7));
    EXPECT_EQ(Executer(*apres, sortie), 0) << sortie.toStdString();
}

}  // namespace
