/*
 * Lists the IPv4 addresses of interfaces that are up and not loopback, and holds the replaceable
 * source the connection panel calls.
 */
#include "RelaisIhm/ParametresConnexion/AdressesLocales.h"

#include <QNetworkInterface>

QStringList AdressesIPv4Locales() {
    QStringList adresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags etat = interface.flags();
        if (!etat.testFlag(QNetworkInterface::IsUp) || etat.testFlag(QNetworkInterface::IsLoopBack)) continue;
        for (const QNetworkAddressEntry& entree : interface.addressEntries())
            if (entree.ip().protocol() == QAbstractSocket::IPv4Protocol) adresses << entree.ip().toString();
    }
    return adresses;
}

TSourceAdressesLocales& SourceAdressesLocales() {
    // The static is initialised once, on the first call. Callers replace the source through the
    // returned reference.
    static TSourceAdressesLocales source = AdressesIPv4Locales;
    return source;
}
