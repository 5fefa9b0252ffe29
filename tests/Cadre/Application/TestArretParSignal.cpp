// The program as systemd runs it, in a child process: SIGTERM during the
// message loop ends it through the closing and Finaliser with status 0; a
// start that fails ends it with a non-zero status and says why.

#include <QDeadlineTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Reads the child's output until the text appears or the deadline passes.
bool AttendreSortie(QProcess& processus, QByteArray& sortie, const QByteArray& texte, QDeadlineTimer limite) {
    while (!sortie.contains(texte)) {
        if (limite.hasExpired() || processus.state() == QProcess::NotRunning) return false;
        processus.waitForReadyRead(int(qMin<qint64>(limite.remainingTime(), 1000)));
        sortie += processus.readAllStandardOutput();
    }
    return true;
}

// Ends the child whatever happened in the test.
struct TFinProcessus {
    QProcess& Processus;
    ~TFinProcessus() {
        if (Processus.state() != QProcess::NotRunning) {
            Processus.kill();
            Processus.waitForFinished(10000);
        }
    }
};

TEST(ArretParSignal, SigtermPendantLaBoucleFinaliseEtSortAZero) {
    const struct {
        QStringList Parametres;
        QByteArray Pret;
    } cas[] = {{{QStringLiteral("-svc")}, "pret service"}, {{}, "pret\n"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Pret.constData());
        QProcess processus;
        const TFinProcessus fin{processus};
        processus.start(QStringLiteral(ORVO_PROGRAMME_SERVICE_ESSAI), c.Parametres);
        ASSERT_TRUE(processus.waitForStarted(30000));
        QByteArray sortie;
        ASSERT_TRUE(AttendreSortie(processus, sortie, c.Pret, QDeadlineTimer(60000)))
            << sortie.constData() << processus.readAllStandardError().constData();
        processus.terminate();  // SIGTERM
        ASSERT_TRUE(processus.waitForFinished(60000));
        sortie += processus.readAllStandardOutput();
        EXPECT_EQ(processus.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(processus.exitCode(), 0) << processus.readAllStandardError().constData();
        EXPECT_TRUE(sortie.contains("fermeture\nfinalise\n")) << sortie.constData();
    }
}

TEST(ArretParSignal, DemarrageEchoueSortNonNul) {
    QProcess processus;
    const TFinProcessus fin{processus};
    processus.start(QStringLiteral(ORVO_PROGRAMME_SERVICE_ESSAI), {QStringLiteral("-svc"), QStringLiteral("-echec")});
    ASSERT_TRUE(processus.waitForFinished(60000));
    EXPECT_EQ(processus.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(processus.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(processus.readAllStandardError()).contains(QStringLiteral("démarrage impossible")));
    EXPECT_TRUE(processus.readAllStandardOutput().contains("finalise"));
}

}  // namespace
