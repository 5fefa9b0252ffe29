/*
 * Turns a port text into a number, by a decimal parse first and through the services database only
 * when the text is not a number.
 */
#include "Communication/Adresses/Ports.h"

#include "Communication/Adresses/ExceptionsReseau.h"
#include "Objets/Outils/RechercheReseau.h"

std::optional<quint16> ConvertirPort(const QString& texte, const QString& protocole) {
    bool nombre = false;
    const uint port = texte.toUInt(&nombre, 10);
    // A number such as "70000" parses but is out of range, so it gives nothing and is never tried
    // as a service name.
    if (nombre) return port <= 0xFFFF ? std::optional<quint16>(quint16(port)) : std::nullopt;
    if (texte.isEmpty()) return std::nullopt;
    const std::optional<TEntreeService> service = GetServiceParNom(texte, protocole);
    return service ? std::optional<quint16>(service->Port()) : std::nullopt;
}

quint16 ConvertirPortOuLever(const QString& texte, const QString& protocole) {
    const std::optional<quint16> port = ConvertirPort(texte, protocole);
    if (!port) throw EConversionPortImpossible(texte);
    return *port;
}
