#pragma once
// Look-ups in the machine's network configuration.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// An entry of the system's services database.
struct TEntreeService {
    QString Nom;
    QStringList Alias;
    quint16 PortOrdreReseau = 0;  // as the database gives it: network byte order
    QString Protocole;

    quint16 Port() const;  // in host order
};

// The local machine's host name.
QString NomMachineLocale();

// The entry of that service name for the protocol ("tcp" or "udp"); none
// when unknown. Both texts are looked up in the
// system's code page.
std::optional<TEntreeService> GetServiceParNom(const QString& AService, const QString& AProtocole);
