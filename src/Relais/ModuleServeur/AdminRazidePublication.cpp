/*
 * Puts the relay's publication in and out of service over an IServeur. After a start it checks
 * that each required transport listens and rolls back otherwise. DemarrerPublication catches the
 * activation's exception, asks TransportManquant which side is down, deactivates both sides and
 * throws one EExceptionGestionPublication naming that port, with the caught message added. A stop
 * sets FArreteeParAdministrateur only when the server actually went inactive, and any start
 * attempt clears it.
 */
#include "Relais/ModuleServeur/AdminRazidePublication.h"

#include "Communication/ClientServeur/Serveur.h"
#include "Plateforme/Rtl/Format.h"

TAdminRazidePublication::TAdminRazidePublication(Ref<IServeur> serveur)
    : TObjetInterfacable(true), FServeur(std::move(serveur)) {}

TAdminRazidePublication::~TAdminRazidePublication() = default;

void TAdminRazidePublication::ArreterPublication() {
    FServeur->Desactiver(MDA_DeconnexionParAdministrateur, kTransportUdp | kTransportTcp, false);
    if (!FServeur->EstActif()) FArreteeParAdministrateur = true;
}

QString TAdminRazidePublication::TransportManquant(bool udpOuvert) {
    const Ref<ICommuniquantReseau> transports = Supports<ICommuniquantReseau>(FServeur);
    // Without ICommuniquantReseau only overall activity can be checked, and an inactive server is
    // reported as TCP.
    if (!transports) return FServeur->EstActif() ? QString() : QStringLiteral("TCP");
    if (FServeur->GetUdpAutorise() && !transports->UdpActif())
        // UDP is opened first, and closed again when TCP fails.
        return udpOuvert ? QStringLiteral("TCP") : QStringLiteral("UDP");
    if (!transports->TcpActif()) return QStringLiteral("TCP");
    return {};
}

void TAdminRazidePublication::DemarrerPublication() {
    QString cause;
    try {
        FServeur->Activer();
    } catch (const Exception& e) {
        cause = e.Message();
    }
    // Whether UDP came up on the way, even if it went down again with TCP.
    const auto* composant = dynamic_cast<const THvClientServeur*>(FServeur.get());
    // Without the THvClientServeur type, udpOuvert stays false, so a UDP side that is down is
    // reported as UDP.
    const bool udpOuvert = composant && composant->OuvertsParActivation().Contient(TypeTransport::Udp);
    // Cleared before the check, so even a failed start no longer counts as the administrator's
    // stop.
    FArreteeParAdministrateur = false;
    const QString manquant = TransportManquant(udpOuvert);
    if (manquant.isEmpty()) return;
    // Half in service is out of service: what came up goes down again.
    FServeur->Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
    // The missing side picks its local port: "TCP" reports the TCP local port; an empty cause adds
    // no third line.
    const QString port = manquant == u"UDP" ? FServeur->GetPortUdpLocal() : FServeur->GetPortTcpLocal();
    QString message = GestionPublication_RS_ActivationImpossible.Texte() + QStringLiteral("\r\n") +
                      Format(AdminRazidePublication_RS_PortNonOuvert_SS.Texte(), {manquant, port});
    if (!cause.isEmpty()) message += QStringLiteral("\r\n") + cause;
    throw EExceptionGestionPublication(message);
}

void TAdminRazidePublication::SauverParametresConnexion() {
    if (const Ref<IStockageParametresConnexionServeur> stockage = GetStockageParametresConnexionServeur())
        stockage->Sauver(FServeur.get());
}

void TAdminRazidePublication::ReinitialiserPorts() { FServeur->ReinitialiserPorts(); }

void TAdminRazidePublication::DeconnecterClient(qint32 identConnexion) {
    FServeur->DeconnecterClient(identConnexion, MDA_DeconnexionParAdministrateur);
}

bool TAdminRazidePublication::GetUdpAutorise() { return FServeur->GetUdpAutorise(); }
void TAdminRazidePublication::SetUdpAutorise(bool autorise) { FServeur->SetUdpAutorise(autorise); }
QString TAdminRazidePublication::GetPortUDP() { return FServeur->GetPortUdpServeur(); }
void TAdminRazidePublication::SetPortUDP(const QString& port) { FServeur->SetPortUdpServeur(port); }
QString TAdminRazidePublication::GetPortTCP() { return FServeur->GetPortTcpServeur(); }
void TAdminRazidePublication::SetPortTCP(const QString& port) { FServeur->SetPortTcpServeur(port); }
