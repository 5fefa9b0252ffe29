#pragma once
// A tiny HTTP server for the tests, on 127.0.0.1 and a port the system
// chooses: it answers each path from a table and keeps every request's
// bytes. It runs on the main thread, inside the client's own wait. A
// QCoreApplication is made for the test when none exists.

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

struct TypeReponseEssai {
    int Statut = 200;
    QByteArray Corps;
    QByteArray EntetesEnPlus;  // lines ending with CR LF
    qint64 TailleAnnoncee = -1;  // -1: the body's size; larger cuts the answer
    bool Muet = false;  // never answers (time-outs)
};

class TServeurHttpEssai {
public:
    TServeurHttpEssai() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nom[] = "test";
            static char* argv[] = {nom, nullptr};
            FApplication = std::make_unique<QCoreApplication>(argc, argv);
        }
        FServeur.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&FServeur, &QTcpServer::newConnection, [this] { Accepter(); });
    }
    ~TServeurHttpEssai() {
        FServeur.close();
        qDeleteAll(FConnexions);
    }

    bool Ecoute() const { return FServeur.isListening(); }
    quint16 Port() const { return FServeur.serverPort(); }
    QString Url(const QString& chemin) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(chemin);
    }
    void Repondre(const QString& chemin, const TypeReponseEssai& reponse) { FReponses.insert(chemin, reponse); }
    const QList<QByteArray>& Requetes() const { return FRequetes; }
    // The path of each request, in order.
    QStringList Chemins() const {
        QStringList chemins;
        for (const QByteArray& r : FRequetes) chemins << QString::fromLatin1(r.split(' ').value(1));
        return chemins;
    }

private:
    void Accepter() {
        while (QTcpSocket* s = FServeur.nextPendingConnection()) {
            FConnexions.append(s);
            auto recu = std::make_shared<QByteArray>();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, recu] {
                recu->append(s->readAll());
                const qsizetype fin = recu->indexOf("\r\n\r\n");
                if (fin < 0) return;
                const qsizetype longueur = LongueurCorps(recu->left(fin));
                if (recu->size() < fin + 4 + longueur) return;
                FRequetes.append(*recu);
                Envoyer(*s, QString::fromLatin1(recu->split(' ').value(1)));
                recu->clear();
            });
        }
    }

    static qsizetype LongueurCorps(const QByteArray& entetes) {
        for (const QByteArray& ligne : entetes.split('\n'))
            if (ligne.toLower().startsWith("content-length:")) return ligne.mid(15).trimmed().toLongLong();
        return 0;
    }

    void Envoyer(QTcpSocket& s, const QString& chemin) {
        const auto it = FReponses.constFind(chemin);
        const TypeReponseEssai r = it == FReponses.cend() ? TypeReponseEssai{404, "absent", {}, -1, false} : *it;
        if (r.Muet) return;
        const qint64 taille = r.TailleAnnoncee < 0 ? r.Corps.size() : r.TailleAnnoncee;
        s.write("HTTP/1.1 " + QByteArray::number(r.Statut) + " X\r\nContent-Length: " + QByteArray::number(taille) +
                "\r\nConnection: close\r\n" + r.EntetesEnPlus + "\r\n" + r.Corps);
        s.disconnectFromHost();
    }

    std::unique_ptr<QCoreApplication> FApplication;
    QTcpServer FServeur;
    QList<QTcpSocket*> FConnexions;  // owned
    QHash<QString, TypeReponseEssai> FReponses;
    QList<QByteArray> FRequetes;
};
