#include "Arguments.h"
#include "Modes.h"
#include "TraceTrames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

int ModeBrut(const TArgumentsOutil& a, const TOptionsSession& options) {
    QList<QByteArray> ecritures;
    for (const QString& hex : a.Textes(QStringLiteral("brut-hex"))) {
        const QByteArray octets = QByteArray::fromHex(hex.toLatin1());
        if (octets.toHex() != hex.toLatin1().toLower()) {
            QTextStream(stderr) << "client_essai : hexadécimal incorrect « " << hex << " »" << Qt::endl;
            return 2;
        }
        if (a.Present(QStringLiteral("brut-par-octet")))
            for (char octet : octets) ecritures.append(QByteArray(1, octet));
        else
            ecritures.append(octets);
    }
    QTcpSocket socket;
    if (a.Present(QStringLiteral("adresse-locale")) && !socket.bind(QHostAddress(a.Texte(QStringLiteral("adresse-locale"))))) {
        EcrireLigne(QStringLiteral("brut adresse locale impossible"));
        return 1;
    }
    socket.connectToHost(options.Adresse.isEmpty() ? QStringLiteral("127.0.0.1") : options.Adresse, options.Port);
    if (!socket.waitForConnected(int(options.Attente))) {
        EcrireLigne(QStringLiteral("brut connexion impossible"));
        return 1;
    }
    qint64 envoyes = 0;
    for (const QByteArray& octets : ecritures) {
        if (socket.state() != QAbstractSocket::ConnectedState) break;
        envoyes += socket.write(octets);
        socket.waitForBytesWritten(int(options.Attente));
        QCoreApplication::processEvents();
    }
    EcrireLigne(QStringLiteral("brut envoyé %1 octets").arg(envoyes));
    // Until the server cuts, or the wait ends.
    qint64 recus = 0;
    QElapsedTimer chrono;
    chrono.start();
    while (socket.state() == QAbstractSocket::ConnectedState && chrono.elapsed() < options.Attente) {
        socket.waitForReadyRead(int(qMax<qint64>(1, options.Attente - chrono.elapsed())));
        recus += socket.readAll().size();
    }
    recus += socket.readAll().size();
    EcrireLigne(QStringLiteral("brut reçu %1 octets").arg(recus));
    const bool coupe = socket.state() != QAbstractSocket::ConnectedState;
    EcrireLigne(coupe ? QStringLiteral("brut coupé par le serveur") : QStringLiteral("brut toujours ouvert"));
    return 0;
}
