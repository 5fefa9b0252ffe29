/*
 * Wraps two system look-ups, the host name and the services database, converting texts to and from
 * the system code page.
 */
#include "Objets/Outils/RechercheReseau.h"

#include "Plateforme/Rtl/Ansi.h"

#include <QSysInfo>
#include <QtEndian>
#include <netdb.h>

quint16 TEntreeService::Port() const { return qFromBigEndian(PortOrdreReseau); }

QString NomMachineLocale() { return QSysInfo::machineHostName(); }

std::optional<TEntreeService> GetServiceParNom(const QString& AService, const QString& AProtocole) {
    const QByteArray service = TexteVersAnsi(AService);
    const QByteArray protocole = TexteVersAnsi(AProtocole);
    // A name with a NUL would be cut by the system: it names no service.
    if (service.isEmpty() || service.contains('\0') || protocole.contains('\0')) return std::nullopt;

    servent resultat{};
    servent* trouve = nullptr;
    char tampon[4096];
    // The reentrant call fills resultat with pointers into tampon. A nonzero result or a null
    // trouve means no entry.
    if (getservbyname_r(service.constData(), protocole.constData(), &resultat, tampon, sizeof tampon, &trouve) != 0 ||
        !trouve)
        return std::nullopt;

    TEntreeService entree;
    entree.Nom = AnsiVersTexte(trouve->s_name);
    for (char** alias = trouve->s_aliases; alias && *alias; ++alias) entree.Alias += AnsiVersTexte(*alias);
    // s_port holds the port in network order inside an int; its low 16 bits are kept.
    entree.PortOrdreReseau = quint16(trouve->s_port);
    entree.Protocole = AnsiVersTexte(trouve->s_proto);
    return entree;
}
