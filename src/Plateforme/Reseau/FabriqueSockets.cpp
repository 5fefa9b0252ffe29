/*
 * Builds the system socket factory: stream sockets and servers come from the epoll implementation,
 * datagram sockets from the Qt one, and outgoing stream sockets can carry an optional local IPv4
 * address.
 */
#include "Plateforme/Reseau/FermetureTcp.h"
#include "Plateforme/Reseau/SocketUdpQt.h"
#include "Plateforme/Reseau/SocketsEpoll.h"

#include <QtEndian>

namespace {

// Stream sockets on the process's epoll descriptor; datagram sockets on Qt
// Network (a program has one or two).
class TFabriqueSocketsSysteme : public IFabriqueSockets {
public:
    explicit TFabriqueSocketsSysteme(quint32 adresseLocale = 0) : FAdresseLocale(adresseLocale) {}
    std::unique_ptr<ISocketTcp> CreerSocketTcp() override { return CreerSocketTcpEpoll(FAdresseLocale); }
    std::unique_ptr<IServeurTcp> CreerServeurTcp() override { return CreerServeurTcpEpoll(); }
    std::unique_ptr<ISocketUdp> CreerSocketUdp() override { return CreerSocketUdpQt(); }

private:
    const quint32 FAdresseLocale;
};

}  // namespace

qint32 FermeturesSocketsEnCours() { return FermetureTcp::EnCours(); }

IFabriqueSockets& FabriqueSocketsSysteme() {
    // The shared factory passes address 0, which leaves the source address to the system.
    static TFabriqueSocketsSysteme fabrique;
    return fabrique;
}

std::unique_ptr<IFabriqueSockets> CreerFabriqueSocketsDepuis(quint32 adresseLocale) {
    return std::make_unique<TFabriqueSocketsSysteme>(adresseLocale);
}

// Takes host-order values and stores them in network order. For example, port 8080 (0x1F90)
// becomes the bytes 1F 90.
sockaddr_in AdresseSocket(quint32 adresseHote, quint16 port) {
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = qToBigEndian(port);
    adresse.sin_addr.s_addr = qToBigEndian(adresseHote);
    return adresse;
}
