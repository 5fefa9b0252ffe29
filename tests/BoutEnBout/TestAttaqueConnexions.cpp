// Outside peers that open connections and never log in, up to the relay's
// descriptor limit: the relay holds what it can, the oldest of them giving
// way to newcomers, without spinning, and keeps serving.

#include "EssaiRessourcesRelais.h"

#include <QElapsedTimer>

#include <algorithm>
#include <iostream>

#include <sys/resource.h>
#include <unistd.h>

namespace {

struct AttaqueConnexions : EssaiRessourcesRelais {
    void SetUp() override {
        // The data server trusts the relay: only the relay is under test.
        ASSERT_NO_FATAL_FAILURE(Demarrer(RelaisPrivilegie()));
        // Level 1: no black-list, which would else score the flood.
        ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Niveau = 1}));
    }
};

TEST_F(AttaqueConnexions, AtTheDescriptorLimitTheOldestBareLinksMakeRoomWithoutSpinningAndServiceGoesOn) {
    // The relay's descriptors cut down to 256, as a small ulimit -n would.
    constexpr rlim_t kLimite = 256;
    rlimit limite{};
    ASSERT_EQ(::prlimit(pid_t(Relais->Pid()), RLIMIT_NOFILE, nullptr, &limite), 0);
    limite.rlim_cur = kLimite;
    ASSERT_EQ(::prlimit(pid_t(Relais->Pid()), RLIMIT_NOFILE, &limite, nullptr), 0);
    ASSERT_TRUE(Servi()) << Relais->Tout().toStdString();

    // 480 from 8 addresses, fewer from each than one address may hold before its login.
    auto flot = Tenir(480, 8, QStringLiteral("127.0.0.10"), 15000);
    const TBilan etablies = Bilan(*flot, QStringLiteral("établies"));
    ASSERT_GE(etablies.Ouvertes, 0) << flot->Tout().toStdString();
    // Held up to the reserve of descriptors, the oldest closed as others arrive, none left waiting.
    EXPECT_GT(etablies.Ouvertes, 100);
    const qint64 descripteurs = DescripteursRelais();
    EXPECT_LT(descripteurs, qint64(kLimite) - 32);
    EXPECT_EQ(etablies.SansConnexion, 0);
    // The relay sits idle rather than spinning on its listening socket. A
    // spinning relay takes a whole processor in every second; a loaded
    // machine may still be handing it the flood's last closings, so the
    // least busy of a few seconds is the one that tells.
    double processeur = 1.0;
    for (int seconde = 0; seconde < 4 && processeur >= 0.5; ++seconde) {
        const qint64 ticks = TempsProcesseur();
        QElapsedTimer mesure;
        mesure.start();
        ::usleep(1000 * 1000);
        processeur = std::min(processeur, double(TempsProcesseur() - ticks) / double(::sysconf(_SC_CLK_TCK)) /
                                              (double(mesure.elapsed()) / 1000.0));
    }
    std::cout << "processeur du relais à la limite : " << int(processeur * 100) << " %, descripteurs "
              << descripteurs << " sur " << kLimite << ", connexions tenues " << etablies.Ouvertes << " sur 480"
              << std::endl;
    EXPECT_LT(processeur, 0.5);
    // Meanwhile a user is served: the oldest links not logged in make room.
    EXPECT_TRUE(Servi()) << Relais->Tout().toStdString();

    // The flood ends: users are served again.
    QString sortie;
    EXPECT_EQ(Executer(*flot, sortie), 0) << sortie.toStdString();
    QElapsedTimer retour;
    retour.start();
    bool servi = false;
    while (!(servi = Servi()) && retour.elapsed() < 20000) {}
    EXPECT_TRUE(servi) << Relais->Tout().toStdString();
    std::cout << "service rendu " << retour.elapsed() << " ms après la fin du flot" << std::endl;
}

TEST_F(AttaqueConnexions, OneAddressHoldsABoundedNumberOfConnectionsBeforeLoginOthersAreServed) {
    const qint64 avant = DescripteursRelais();
    auto flot = Tenir(200, 1, QStringLiteral("127.0.0.30"), 20000);
    ASSERT_GE(Bilan(*flot, QStringLiteral("établies")).Ouvertes, 0) << flot->Tout().toStdString();
    // A newcomer from the same address is closed at once; another address is served.
    EXPECT_TRUE(CoupeeAussitot(QStringLiteral("127.0.0.30")));
    EXPECT_TRUE(Servi()) << Relais->Tout().toStdString();
    const TBilan fin = Bilan(*flot, QStringLiteral("fin"));
    const qint64 tenues = DescripteursRelais() - avant;
    std::cout << "connexions sans login tenues depuis une adresse : " << tenues << " sur 200" << std::endl;
    EXPECT_GE(fin.Ouvertes, 128) << flot->Tout().toStdString();
    // The served user's socket may still be closing.
    EXPECT_LE(tenues, 129);
}

}  // namespace
