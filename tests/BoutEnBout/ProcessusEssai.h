#pragma once
// A program of the tools run by a test: its output read line by line, every
// wait bounded, and the process ended when the object goes, even after a
// failed assertion.

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

class TProcessusEssai {
public:
    static constexpr int kAttenteMax = 30000;

    TProcessusEssai(const QString& programme, const QStringList& arguments) {
        FProcessus.setProgram(programme);
        FProcessus.setArguments(arguments);
        FProcessus.setProcessChannelMode(QProcess::SeparateChannels);
        FProcessus.start();
        FProcessus.waitForStarted(kAttenteMax);
    }
    ~TProcessusEssai() {
        if (FProcessus.state() == QProcess::NotRunning) return;
        FProcessus.terminate();
        if (!FProcessus.waitForFinished(5000)) {
            FProcessus.kill();
            FProcessus.waitForFinished(5000);
        }
    }
    TProcessusEssai(const TProcessusEssai&) = delete;
    TProcessusEssai& operator=(const TProcessusEssai&) = delete;

    // The first line from the current one on that matches, waiting for it;
    // empty when the wait ends or the process stops first.
    QRegularExpressionMatch AttendreLigne(const QString& motif, int attente = kAttenteMax) {
        const QRegularExpression expression(motif);
        QElapsedTimer chrono;
        chrono.start();
        for (;;) {
            while (FLues < Lignes().size()) {
                const QRegularExpressionMatch m = expression.match(FLignes[FLues++]);
                if (m.hasMatch()) return m;
            }
            if (chrono.elapsed() >= attente || FProcessus.state() == QProcess::NotRunning) return {};
            FProcessus.waitForReadyRead(int(qMax<qint64>(1, qMin<qint64>(100, attente - chrono.elapsed()))));
        }
    }
    // Waits for the end; -1 when it did not come.
    int Terminer(int attente = kAttenteMax) {
        if (!FProcessus.waitForFinished(attente) && FProcessus.state() != QProcess::NotRunning) return -1;
        Lignes();
        return FProcessus.exitStatus() == QProcess::NormalExit ? FProcessus.exitCode() : -1;
    }
    // Every line read so far.
    const QStringList& Lignes() {
        FReste += FProcessus.readAllStandardOutput();
        qsizetype fin;
        while ((fin = FReste.indexOf('\n')) >= 0) {
            FLignes << QString::fromUtf8(FReste.left(fin));
            FReste.remove(0, fin + 1);
        }
        return FLignes;
    }
    // The lines and the error output so far.
    QString Tout() {
        FErreurs += FProcessus.readAllStandardError();
        return Lignes().join(QLatin1Char('\n')) + QStringLiteral("\n--- erreurs :\n") + QString::fromUtf8(FErreurs);
    }

private:
    QProcess FProcessus;
    QByteArray FReste, FErreurs;
    QStringList FLignes;
    qsizetype FLues = 0;
};
