#pragma once
// A program of the tools run by a test: its output read line by line, every
// wait bounded, and the process ended when the object goes, even after a
// failed assertion.

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

class TProcessusEssai {
public:
    static constexpr int kAttenteMax = 30000;

    // How a program is started beyond its arguments.
    struct TLancement {
        std::optional<QProcessEnvironment> Environnement;  // the test's when none
        bool SortiesMelees = false;  // the error output read as lines too
        std::optional<QByteArray> Entree;  // written, then the input closed
    };

    TProcessusEssai(const QString& programme, const QStringList& arguments)
        : TProcessusEssai(programme, arguments, TLancement()) {}
    TProcessusEssai(const QString& programme, const QStringList& arguments, const TLancement& lancement) {
        FProcessus.setProgram(programme);
        FProcessus.setArguments(arguments);
        if (lancement.Environnement) FProcessus.setProcessEnvironment(*lancement.Environnement);
        FProcessus.setProcessChannelMode(lancement.SortiesMelees ? QProcess::MergedChannels : QProcess::SeparateChannels);
        FProcessus.start();
        FProcessus.waitForStarted(kAttenteMax);
        if (lancement.Entree) {
            FProcessus.write(*lancement.Entree);
            FProcessus.closeWriteChannel();
        }
        Vivants().push_back(this);
    }
    ~TProcessusEssai() {
        std::erase(Vivants(), this);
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
        return Chercher(motif, attente, FLues);
    }
    // The same from the first line written, the current one unchanged.
    QRegularExpressionMatch ChercherLigne(const QString& motif, int attente = kAttenteMax) {
        qsizetype depuis = 0;
        return Chercher(motif, attente, depuis);
    }
    // Writes to the process's input (left open at start unless Entree was given).
    bool Ecrire(const QByteArray& octets) {
        return FProcessus.write(octets) == octets.size() && FProcessus.waitForBytesWritten(kAttenteMax);
    }
    // The process's id, 0 when it does not run.
    qint64 Pid() const { return FProcessus.processId(); }
    // SIGTERM, as a service manager stops a service.
    void Arreter() { FProcessus.terminate(); }
    // Waits for the end; -1 when it did not come.
    int Terminer(int attente = kAttenteMax) {
        // The others' output is read meanwhile: a process whose pipe is full
        // blocks on its next line and stops answering.
        QElapsedTimer chrono;
        chrono.start();
        while (FProcessus.state() != QProcess::NotRunning && chrono.elapsed() < attente) {
            FProcessus.waitForFinished(int(qMax<qint64>(1, qMin<qint64>(20, attente - chrono.elapsed()))));
            for (TProcessusEssai* autre : Vivants())
                if (autre != this) autre->Lignes();
        }
        if (FProcessus.state() != QProcess::NotRunning) return -1;
        Lignes();
        return FProcessus.exitStatus() == QProcess::NormalExit ? FProcessus.exitCode() : -1;
    }
    // Every line written so far.
    const QStringList& Lignes() {
        // What waits in the pipe, without waiting for more.
        while (FProcessus.state() == QProcess::Running && FProcessus.waitForReadyRead(0)) {}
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
        if (FProcessus.processChannelMode() == QProcess::SeparateChannels) FErreurs += FProcessus.readAllStandardError();
        return Lignes().join(QLatin1Char('\n')) + QStringLiteral("\n--- erreurs :\n") + QString::fromUtf8(FErreurs);
    }

private:
    static std::vector<TProcessusEssai*>& Vivants() {
        static std::vector<TProcessusEssai*> vivants;
        return vivants;
    }

    QRegularExpressionMatch Chercher(const QString& motif, int attente, qsizetype& depuis) {
        const QRegularExpression expression(motif);
        QElapsedTimer chrono;
        chrono.start();
        for (;;) {
            while (depuis < Lignes().size()) {
                const QRegularExpressionMatch m = expression.match(FLignes[depuis++]);
                if (m.hasMatch()) return m;
            }
            if (chrono.elapsed() >= attente) return {};
            // A process that stopped may have left lines not read yet.
            if (FProcessus.state() == QProcess::NotRunning) {
                if (depuis < Lignes().size()) continue;
                return {};
            }
            FProcessus.waitForReadyRead(int(qMax<qint64>(1, qMin<qint64>(100, attente - chrono.elapsed()))));
        }
    }

    QProcess FProcessus;
    QByteArray FReste, FErreurs;
    QStringList FLignes;
    qsizetype FLues = 0;
};
