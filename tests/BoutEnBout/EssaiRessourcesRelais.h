#pragma once
// What an attack costs the relay program and whether users are still served
// meanwhile: its descriptors, memory and processor time read from /proc,
// bare connections held against it from chosen local addresses, and a
// user's login through it.

#include "EssaiOutilsReseau.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

struct EssaiRessourcesRelais : EssaiOutilsReseau {
    // The relay, whose resident memory is then what it holds, not the freed
    // blocks the address sanitizer keeps aside (up to 256 MiB by default).
    void DemarrerRelaisMemoireReelle() {
        const QByteArray options = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS", options + (options.isEmpty() ? "" : ":") + "quarantine_size_mb=8");
        DemarrerRelais();
        qputenv("ASAN_OPTIONS", options);
    }
    // A first user logged in through the relay, so that it holds its user
    // base already; how long that login took alone, for comparison.
    void PremierLogin(qint64& duree) {
        QElapsedTimer chrono;
        chrono.start();
        auto premier = ClientRelais(Login(3) + QStringList{QStringLiteral("--attente"), QStringLiteral("20000")});
        QString sortie;
        ASSERT_EQ(Executer(*premier, sortie), 0) << sortie.toStdString();
        duree = chrono.elapsed();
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
    // The resident memory of a process, in KiB; 0 when unknown.
    static qint64 MemoireResidente(qint64 pid) {
        QFile statut(QStringLiteral("/proc/%1/status").arg(pid));
        if (!statut.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& ligne : statut.readAll().split('\n'))
            if (ligne.startsWith("VmRSS:")) return ligne.mid(6).simplified().split(' ').value(0).toLongLong();
        return 0;
    }
    // Waits for the client's end, noting the relay's largest resident memory
    // meanwhile; its code, -1 when it did not end in time.
    int TerminerEnMesurant(TProcessusEssai& client, qint64& pic, int attente) {
        QElapsedTimer chrono;
        chrono.start();
        int code = -1;
        while (code == -1 && chrono.elapsed() < attente) {
            code = client.Terminer(200);
            pic = std::max(pic, MemoireResidente(Relais->Pid()));
        }
        return code;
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
