/*
 * Reads a port typed as a number or as a service name, looking names up in the service database
 * under the chosen protocol. It classes the port by range and shows a message for unknown
 * services, reserved ports and invalid numbers. SaisirPort runs an in-place string or integer
 * input, checks the result, and only then writes it back to the caller.
 */
#include "Ihm/Editeurs/SaisiePort.h"

#include "Ihm/Editeurs/Saisies.h"
#include "Objets/Outils/RechercheReseau.h"
#include "Objets/Services/BoitesMessage.h"
#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Format.h"

ORVO_CHAINE_RESSOURCE(VclSaisiePort, ServiceIntrouvable_S,
                      u"Impossible de trouver le service %s. Vérifier l'orthographe ou définir le service.")
ORVO_CHAINE_RESSOURCE(VclSaisiePort, PortInvalide_D, u"%d n'est pas un numéro de port valide.")
ORVO_CHAINE_RESSOURCE(VclSaisiePort, PortReserve_D,
                      u"%d est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de "
                      u"compatibilité avec d'autres applications.")

namespace {

// The starting value of the integer input when the caller's text holds no number.
constexpr qint32 kPortDepartSaisie = 49500;

std::optional<TEntreeService> ChercherService(const QString& nom, int protocole) {
    switch (protocole) {
        case kProtocolePortUdp: {
            auto entree = GetServiceParNom(nom, QStringLiteral("udp"));
            // The protocol is tried by name first, then by its IP protocol number (17 for UDP, 6
            // for TCP).
            return entree ? entree : GetServiceParNom(nom, QStringLiteral("17"));
        }
        case kProtocolePortTcp: {
            auto entree = GetServiceParNom(nom, QStringLiteral("tcp"));
            return entree ? entree : GetServiceParNom(nom, QStringLiteral("6"));
        }
        default: {
            // No protocol: the name under any protocol the database knows.
            auto entree = GetServiceParNom(nom, QStringLiteral("tcp"));
            return entree ? entree : GetServiceParNom(nom, QStringLiteral("udp"));
        }
    }
}

}  // namespace

TVerdictPort AnalyserPort(const QString& texte, int protocole, qint32& port) {
    // A number is taken as it stands; only a non-numeric text is looked up as a service.
    if (const std::optional<qint32> nombre = LireEntierSaisi(texte)) {
        port = *nombre;
    } else {
        const std::optional<TEntreeService> service = ChercherService(texte, protocole);
        if (!service) return kPortServiceInconnu;
        port = service->Port();
    }
    // A port from 1 to 49151 is reserved and one from 49152 to 65535 is valid; 0, negatives and
    // anything above 65535 are invalid. So 80 is reserved, 50000 valid and 70000 invalid.
    if (port >= 1 && port <= 49151) return kPortReserve;
    if (port >= 49152 && port <= 65535) return kPortValide;
    return kPortInvalide;
}

bool VerifierPort(const QString& texte, int protocole, bool /*libererApres*/) {
    qint32 port = 0;
    QString message;
    bool accepte = true;
    switch (AnalyserPort(texte, protocole, port)) {
        // Only a valid port passes without a message; an unknown service and a reserved port are
        // still accepted after it, and an invalid number is refused.
        case kPortValide: return true;
        case kPortServiceInconnu: message = Format(VclSaisiePort_RS_ServiceIntrouvable_S.Texte(), {texte}); break;
        case kPortInvalide:
            message = Format(VclSaisiePort_RS_PortInvalide_D.Texte(), {port});
            accepte = false;
            break;
        case kPortReserve: message = Format(VclSaisiePort_RS_PortReserve_D.Texte(), {port}); break;
    }
    AfficherMessage(message, QString(), BM_Information, kBoutonFermer);
    return accepte;
}

bool SaisirPort(QString& port, int protocole, QWidget& parent, const QRect& rectangle, TypeToucheDeValidation& touche,
                bool nomsServicesAutorises, const TOptionsSaisiePort& options) {
    QString texte = port;
    if (nomsServicesAutorises) {
        if (!SaisirChaine(parent, rectangle, 30, true, true, options.Rappel, false, touche, texte)) return false;
        // Spaces are dropped from the typed name or number.
        texte.remove(QLatin1Char(' '));
    } else {
        qint32 valeur = LireEntierSaisi(port).value_or(kPortDepartSaisie);
        // Values up to 99999 can be typed, from 0 when zero is allowed, so ports above 65535 are
        // left for VerifierPort to refuse.
        if (!SaisirEntier(parent, rectangle, false, options.ZeroAutorise ? 0 : 1, 99999, true, true, options.Rappel,
                          touche, valeur, false, QString()))
            return false;
        texte = QString::number(valeur);
    }
    // A refused port leaves the caller's text as it was.
    const bool zero = options.ZeroAutorise && LireEntierSaisi(texte) == 0;
    // An allowed zero skips the check, which would class 0 as invalid.
    if (!zero && !VerifierPort(texte, protocole, true)) return false;
    port = texte;
    return true;
}
