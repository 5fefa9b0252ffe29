// The relay's tables and shares under attack from outside: forged sources
// that fill the table of present peers, one address that takes the
// descriptors, intermediaries that take the inside connections or never
// read; each time, what the attack holds and whether users are served.

#include "EssaiRessourcesRelais.h"

#include "Communication/Razide/ServeurRazide.h"

#include <QElapsedTimer>

#include <iostream>
#include <iterator>
#include <vector>

#include <sys/resource.h>

namespace {

struct AttaqueLimites : EssaiRessourcesRelais {
    // The data server trusts the relay: only the relay is under test.
    void DemarrerDonnees(const QStringList& options = {}) { Demarrer(RelaisPrivilegie() + options); }
    // A line of that client, the data server's and the relay's output read
    // meanwhile: a program whose pipe is full blocks on its next line.
    QRegularExpressionMatch AttendreLigneEnLisant(TProcessusEssai& client, const QString& motif, int attente) {
        QElapsedTimer chrono;
        chrono.start();
        for (;;) {
            const QRegularExpressionMatch m = client.AttendreLigne(motif, 200);
            if (m.hasMatch() || chrono.elapsed() >= attente) return m;
            Serveur->Lignes();
            Relais->Lignes();
        }
    }
    // The relay's soft descriptor limit, as a small ulimit -n would set it.
    void LimiterDescripteurs(rlim_t nombre) {
        rlimit limite{};
        ASSERT_EQ(::prlimit(pid_t(Relais->Pid()), RLIMIT_NOFILE, nullptr, &limite), 0);
        limite.rlim_cur = nombre;
        ASSERT_EQ(::prlimit(pid_t(Relais->Pid()), RLIMIT_NOFILE, &limite, nullptr), 0);
    }
};

// 1,100 forged sources at 80 per second, each heard again before it
// expires: the table of present peers (1,024) stays full, and a genuine
// requester must still be answered while the flood goes on.
TEST_F(AttaqueLimites, ForgedSourcesByTheThousandNeverSilenceDiscovery) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    // Level 1: its limiter (1,000 a second) leaves the whole flood to the table.
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Udp = true, .Niveau = 1}));
    constexpr int kSources = 1100;
    auto flot = Client({QStringLiteral("--inondation"), QStringLiteral("80"), QStringLiteral("--sources"),
                        QString::number(kSources), QStringLiteral("--duree"), QStringLiteral("60000"),
                        QStringLiteral("--port-udp"), PortUdpRelais},
                       false);
    // Every source heard twice: the table is full of them.
    ASSERT_TRUE(flot->AttendreLigne(QStringLiteral("^inondation : %1 sources, tour 2$").arg(kSources), 60000).hasMatch())
        << flot->Tout().toStdString();
    QElapsedTimer chrono;
    chrono.start();
    auto client = Client({QStringLiteral("--port-udp"), PortUdpRelais, QStringLiteral("--attente"), QStringLiteral("12000")},
                         false);
    QString sortie;
    EXPECT_EQ(Executer(*client, sortie), 0) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("connecté #"))) << sortie.toStdString();
    std::cout << "découverte sous " << kSources << " sources forgées : réponse en " << chrono.elapsed() << " ms"
              << std::endl;
    flot->Arreter();
    flot->Terminer();
}

// The relay holds what its hard limit allows, and says so; one address
// then takes at most a quarter of it, whether its links log in or not.
TEST_F(AttaqueLimites, TheRelayTakesItsHardDescriptorLimitAndOneAddressAQuarterOfIt) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Niveau = 1}));
    rlimit propre{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &propre), 0);
    const QRegularExpressionMatch annonce =
        Relais->ChercherLigne(QStringLiteral("Descripteurs de fichiers : (\\d+) au plus$"), 0);
    ASSERT_TRUE(annonce.hasMatch()) << Relais->Tout().toStdString();
    if (propre.rlim_max != RLIM_INFINITY) {
        EXPECT_EQ(annonce.captured(1).toLongLong(), qint64(propre.rlim_max));
    }
    rlimit relais{};
    ASSERT_EQ(::prlimit(pid_t(Relais->Pid()), RLIMIT_NOFILE, nullptr, &relais), 0);
    EXPECT_EQ(relais.rlim_cur, relais.rlim_max);

    // 256 descriptors: a quarter is 64, under the 128 links one address may hold before its login.
    ASSERT_NO_FATAL_FAILURE(LimiterDescripteurs(256));
    const qint64 avant = DescripteursRelais();
    auto flot = Tenir(100, 1, QStringLiteral("127.0.0.30"), 20000);
    ASSERT_GE(Bilan(*flot, QStringLiteral("établies")).Ouvertes, 0) << flot->Tout().toStdString();
    // A newcomer from there waits behind the others in the queue of
    // connections to accept: once it is cut, the relay took them all.
    EXPECT_TRUE(CoupeeAussitot(QStringLiteral("127.0.0.30")));
    const qint64 tenues = DescripteursRelais() - avant;
    std::cout << "une adresse sous 256 descripteurs : " << tenues << " descripteurs tenus pour 100 connexions"
              << std::endl;
    // The relay's own count (the client counts links still waiting to be
    // accepted); the last one refused may still be closing.
    EXPECT_LE(tenues, 65);
    EXPECT_TRUE(Servi()) << Relais->Tout().toStdString();
    flot->Arreter();
    flot->Terminer();
}

// Three outside intermediaries ask for more children than half the inside
// connections the data server grants the relay: past that half, each child
// is refused at once (the intermediary hears it), and a direct user is served.
TEST_F(AttaqueLimites, IntermediariesTogetherHoldHalfTheInsideConnectionsAndHearAtOnceWhenRefused) {
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees());
    ASSERT_NO_FATAL_FAILURE(DemarrerRelais());
    constexpr int kParIntermediaire = int(THvServeurRazide::kEnfantsParIntermediaire);
    constexpr int kEnTrop = 10;
    static_assert(2 * kParIntermediaire == int(THvServeurRazide::kEnfantsIntermediaires));
    std::vector<std::unique_ptr<TProcessusEssai>> intermediaires;
    const int demandes[] = {kParIntermediaire, kParIntermediaire, kEnTrop};
    const int accordes[] = {kParIntermediaire, kParIntermediaire, 0};
    for (std::size_t i = 0; i < std::size(demandes); ++i) {
        SCOPED_TRACE(i);
        QElapsedTimer chrono;
        chrono.start();
        intermediaires.push_back(ClientRelais(Login(5 + 2 * int(i)) +
                                              QStringList{QStringLiteral("--intermediaire"), QStringLiteral("--enfants"),
                                                          QString::number(demandes[i]), QStringLiteral("--garder"),
                                                          QStringLiteral("600000"), QStringLiteral("--attente"),
                                                          QStringLiteral("20000")}));
        TProcessusEssai& intermediaire = *intermediaires.back();
        const QRegularExpressionMatch m = AttendreLigneEnLisant(
            intermediaire, QStringLiteral("^enfants accordés (\\d+) sur %1$").arg(demandes[i]), 180000);
        ASSERT_TRUE(m.hasMatch()) << intermediaire.Tout().toStdString();
        EXPECT_EQ(m.captured(1).toInt(), accordes[i]);
        const QRegularExpressionMatch refus = intermediaire.AttendreLigne(QStringLiteral("^enfants refusés (\\d+)$"), 5000);
        ASSERT_TRUE(refus.hasMatch()) << intermediaire.Tout().toStdString();
        EXPECT_EQ(refus.captured(1).toInt(), demandes[i] - accordes[i]);
        std::cout << "intermédiaire " << i + 1 << " : " << m.captured(1).toStdString() << " enfants accordés, "
                  << refus.captured(1).toStdString() << " refusés, réponses toutes reçues en " << chrono.elapsed()
                  << " ms" << std::endl;
    }
    auto utilisateur = ClientRelais(Login(11) + QStringList{QStringLiteral("--echos"), QStringLiteral("1")});
    QString sortie;
    EXPECT_EQ(Executer(*utilisateur, sortie), 0) << sortie.toStdString();
    for (auto& intermediaire : intermediaires) intermediaire->Arreter();
    for (auto& intermediaire : intermediaires) intermediaire->Terminer();
}

// An outside client that says it is an intermediary, with no child, sends
// many requests at once and never reads the replies: it is held to a plain
// client's caps, and a user is served meanwhile.
TEST_F(AttaqueLimites, AnIntermediaryThatNeverReadsHoldsNoMoreThanItsChildrenWouldAndDelaysNoUser) {
    // Many profiles: each reply to the partial user base weighs.
    ASSERT_NO_FATAL_FAILURE(DemarrerDonnees({QStringLiteral("--profils"), QStringLiteral("1000")}));
    ASSERT_NO_FATAL_FAILURE(DemarrerRelaisMemoireReelle());
    qint64 seul = 0;
    ASSERT_NO_FATAL_FAILURE(PremierLogin(seul));
    const qint64 avant = MemoireResidente(Relais->Pid());
    ASSERT_GT(avant, 0);
    qint64 pic = avant;
    auto lent = ClientRelais(Login(7) + QStringList{QStringLiteral("--intermediaire"), QStringLiteral("--lecteur-lent"),
                                                    QStringLiteral("300"), QStringLiteral("--duree"),
                                                    QStringLiteral("10000"), QStringLiteral("--attente"),
                                                    QStringLiteral("20000")});
    ASSERT_TRUE(lent->AttendreLigne(QStringLiteral("^lecteur lent : 300 demandes envoyées"), 60000).hasMatch())
        << lent->Tout().toStdString();
    QElapsedTimer chrono;
    chrono.start();
    auto utilisateur = ClientRelais(Login(5) + QStringList{QStringLiteral("--echos"), QStringLiteral("3"),
                                                           QStringLiteral("--attente"), QStringLiteral("20000")});
    const int code = TerminerEnMesurant(*utilisateur, pic, 60000);
    const qint64 service = chrono.elapsed();
    const QString sortie = utilisateur->Tout();
    EXPECT_EQ(code, 0) << sortie.toStdString();
    EXPECT_EQ(TerminerEnMesurant(*lent, pic, 40000), 0) << lent->Tout().toStdString();
    const qint64 croissance = pic - avant;
    std::cout << "intermédiaire sourd : relais +" << croissance << " Kio de mémoire résidente ; login seul en " << seul
              << " ms, sous l'attaque en " << service << " ms" << std::endl;
    EXPECT_LT(croissance, 64 * 1024);
}

}  // namespace
