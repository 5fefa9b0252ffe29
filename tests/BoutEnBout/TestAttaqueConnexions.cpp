// Outside peers that open connections and never log in, up to the relay's
// descriptor limit: the relay refuses what it cannot hold at once, without
// spinning, keeps serving, and serves again as soon as the flood ends.

#include "EssaiOutilsReseau.h"

#include <QDir>
#include <QFile>

#include <iostream>

#include <sys/resource.h>
#include <unistd.h>

namespace {

struct AttaqueConnexions : EssaiOutilsReseau {
    void SetUp() override {
        // Every outside client reaches the data server from the relay's own
        // address: only the relay is under test.
        ASSERT_NO_FATAL_FAILURE(Demarrer({QStringLiteral("--limite-blacklistage"), QStringLiteral("1000000000")}));
        // Level 1: no black-list, which would else score the flood.
        ASSERT_NO_FATAL_FAILURE(DemarrerRelais({.Niveau = 1}));
    }
    // Connections held without a word from consecutive local addresses;
    // the line once every attempt settled.
    std::unique_ptr<TProcessusEssai> Tenir(int nombre, int adresses, const QString& premiere, int duree) {
        return ClientRelais({QStringLiteral("--tenir"), QString::number(nombre), QStringLiteral("--adresses-locales"),
                             QString::number(adresses), QStringLiteral("--adresse-locale"), premiere,
                             QStringLiteral("--duree"), QString::number(duree), QStringLiteral("--attente"),
                             QStringLiteral("20000")});
    }
    struct TBilan {
        int Ouvertes = -1, Coupees = -1, SansConnexion = -1;
    };
    static TBilan Bilan(TProcessusEssai& tenir, const QString& quand) {
        const QRegularExpressionMatch m = tenir.AttendreLigne(
            QStringLiteral("^tenir %1 ouvertes (\\d+) coupées (\\d+) sans connexion (\\d+) sur").arg(quand), 40000);
        if (!m.hasMatch()) return {};
        return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    }
    // Processor time the relay used so far, in clock ticks (user and system).
    qint64 TempsProcesseur() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(Relais->Pid()));
        if (!stat.open(QIODevice::ReadOnly)) return -1;
        const QByteArray texte = stat.readAll();
        // The fields after the program's name, which may hold blanks.
        const QList<QByteArray> champs = texte.mid(texte.lastIndexOf(')') + 2).split(' ');
        return champs.size() > 12 ? champs[11].toLongLong() + champs[12].toLongLong() : -1;
    }
    // The relay's open descriptors. A client may count as open a connection
    // the relay never accepted (its final handshake segment dropped while
    // the queue of connections to accept was full): counts from the
    // client's side are lower bounds, the relay's own are upper bounds.
    qint64 DescripteursRelais() const {
        return QDir(QStringLiteral("/proc/%1/fd").arg(Relais->Pid())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    }
    // Whether a new connection from that address is closed by the relay at once.
    bool CoupeeAussitot(const QString& adresseLocale) {
        auto brut = ClientRelais({QStringLiteral("--attente"), QStringLiteral("2000"), QStringLiteral("--adresse-locale"),
                                  adresseLocale, QStringLiteral("--brut-hex"), QStringLiteral("00")});
        QString sortie;
        Executer(*brut, sortie);
        return sortie.contains(QStringLiteral("brut coupé par le serveur"));
    }
    // Whether a user logs in through the relay.
    bool Servi() {
        auto client = ClientRelais(Login(5) + QStringList{QStringLiteral("--attente"), QStringLiteral("2000")});
        QString sortie;
        return Executer(*client, sortie) == 0;
    }
};

TEST_F(AttaqueConnexions, AtTheDescriptorLimitNewConnectionsAreRefusedAtOnceWithoutSpinningAndServiceComesBack) {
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
    // Held up to the reserve of descriptors, the rest closed on arrival, none left waiting.
    EXPECT_GT(etablies.Ouvertes, 100);
    const qint64 descripteurs = DescripteursRelais();
    EXPECT_LT(descripteurs, qint64(kLimite) - 32);
    EXPECT_EQ(etablies.SansConnexion, 0);
    // The relay sits idle rather than spinning on its listening socket.
    const qint64 ticks = TempsProcesseur();
    QElapsedTimer mesure;
    mesure.start();
    // Meanwhile a newcomer is told at once.
    EXPECT_TRUE(CoupeeAussitot(QStringLiteral("127.0.0.40")));
    ::usleep(1000 * 1000);
    const double processeur =
        double(TempsProcesseur() - ticks) / double(::sysconf(_SC_CLK_TCK)) / (double(mesure.elapsed()) / 1000.0);
    std::cout << "processeur du relais à la limite : " << int(processeur * 100) << " %, descripteurs "
              << descripteurs << " sur " << kLimite << ", connexions tenues " << etablies.Ouvertes << " sur 480"
              << std::endl;
    EXPECT_LT(processeur, 0.5);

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
