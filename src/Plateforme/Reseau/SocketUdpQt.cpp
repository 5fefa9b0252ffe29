/*
 * Wraps a QUdpSocket as an ISocketUdp, turning Qt's readyRead and errorOccurred signals into the
 * owner's Lisible and Erreur callbacks and mapping Qt's error kinds onto the codes the transport
 * tells apart. Addresses cross the interface as sockaddr_in in network order and are converted to
 * and from QHostAddress and host-order ports. A successful bind records this machine's interface
 * addresses once, and EstAdresseLocale compares against that list. The last error stays in FErreur
 * until EffacerErreur clears it.
 */
#include "Plateforme/Reseau/SocketUdpQt.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QtEndian>

namespace {

qint32 Code(QAbstractSocket::SocketError erreur) {
    switch (erreur) {
    case QAbstractSocket::AddressInUseError:
        return kErreurUdpAdresseUtilisee;
    case QAbstractSocket::HostNotFoundError:
        return kErreurUdpNomSansAdresse;
    case QAbstractSocket::TemporaryError:
        return kErreurUdpBloquante;
    default:
        // Any other Qt error becomes 20000 plus its enum value, a platform code that the transport
        // does not tell apart.
        return 20000 + qint32(erreur);
    }
}

QHostAddress Adresse(const sockaddr_in& adresse) { return QHostAddress(qFromBigEndian(quint32(adresse.sin_addr.s_addr))); }

class TSocketUdpQt : public ISocketUdp {
public:
    TSocketUdpQt() {
        // Through a context object: destroying it drops the calls still queued.
        QObject* c = &FContexte;
        QObject::connect(&FSocket, &QUdpSocket::readyRead, c, [this] {
            if (FEvenements.Lisible) FEvenements.Lisible();
        });
        // The code is stored before Erreur runs, so DerniereErreur already reports it inside the
        // callback.
        QObject::connect(&FSocket, &QUdpSocket::errorOccurred, c, [this](QAbstractSocket::SocketError erreur) {
            FErreur = Code(erreur);
            if (FEvenements.Erreur) FEvenements.Erreur(FErreur);
        });
    }

    void DefinirEvenements(TEvenementsSocketUdp evenements) override { FEvenements = std::move(evenements); }
    bool Lier(const sockaddr_in& adresse) override {
        // QUdpSocket binds only from the unconnected state, so calling Lier again first drops any
        // earlier binding.
        FSocket.abort();
        if (FSocket.bind(Adresse(adresse), qFromBigEndian(adresse.sin_port), QAbstractSocket::DontShareAddress)) {
            // Read once: asking the interfaces for each datagram costs system calls.
            FLocales = QNetworkInterface::allAddresses();
            return true;
        }
        FErreur = Code(FSocket.error());
        return false;
    }
    quint16 Port() const override { return FSocket.state() == QAbstractSocket::BoundState ? FSocket.localPort() : 0; }
    bool DatagrammeEnAttente() override { return FSocket.hasPendingDatagrams(); }
    qint64 Recevoir(char* donnees, qint64 taille, sockaddr_in& source) override {
        QHostAddress adresse;
        quint16 port = 0;
        // readDatagram returns -1 when no datagram waits, which gives the negative result the
        // interface promises.
        const qint64 lus = FSocket.readDatagram(donnees, taille, &adresse, &port);
        bool ipv4 = false;
        const quint32 valeur = adresse.toIPv4Address(&ipv4);
        // A sender that is not IPv4 cannot be written as a sockaddr_in, so it comes back as a zero
        // address.
        source = ipv4 ? AdresseSocket(valeur, port) : sockaddr_in{};
        return lus;
    }
    bool Envoyer(QByteArrayView datagramme, const sockaddr_in& destination) override {
        const qint64 ecrits = FSocket.writeDatagram(datagramme.data(), datagramme.size(), Adresse(destination),
                                                    qFromBigEndian(destination.sin_port));
        // A short write counts as a failure too, and so does -1.
        if (ecrits == datagramme.size()) return true;
        FErreur = Code(FSocket.error());
        return false;
    }
    void Fermer() override { FSocket.abort(); }
    qint32 DerniereErreur() const override { return FErreur; }
    void EffacerErreur() override { FErreur = 0; }
    bool EstAdresseLocale(const sockaddr_in& adresse) const override {
        const QHostAddress cherchee = Adresse(adresse);
        // Loopback addresses count as local without being in the list.
        if (cherchee.isLoopback()) return true;
        for (const QHostAddress& locale : FLocales)
            if (locale.isEqual(cherchee, QHostAddress::ConvertV4MappedToIPv4)) return true;
        return false;
    }

private:
    QObject FContexte;
    QUdpSocket FSocket;
    TEvenementsSocketUdp FEvenements;
    qint32 FErreur = 0;
    QList<QHostAddress> FLocales;  // this machine's addresses when bound
};

}  // namespace

std::unique_ptr<ISocketUdp> CreerSocketUdpQt() { return std::make_unique<TSocketUdpQt>(); }
