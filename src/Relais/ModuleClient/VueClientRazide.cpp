/*
 * Adapts a client half to the connection windows. Every query reads the client live, and every
 * command does nothing without one. Mode switches deactivate one transport before activating the
 * other, and UDP port changes restart UDP so the new port is used. The first subscriber makes
 * Suivre attach SurEvenementClient to the client's event manager, and the last one leaving, or the
 * destructor, detaches it. Only changes in the list of servers present are passed on to
 * subscribers.
 */
#include "Relais/ModuleClient/VueClientRazide.h"

namespace {

QString AdressePresente(const TypeAdresseSocket& adresse) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(adresse.Adresse[0])
        .arg(adresse.Adresse[1])
        .arg(adresse.Adresse[2])
        .arg(adresse.Adresse[3]);
}

}  // namespace

TVueClientRazide::TVueClientRazide(THvClientRazide* client) : TObjetInterfacable(false), FClient(client) {}

TVueClientRazide::~TVueClientRazide() { Suivre(false); }

QList<TServeurPresentVue> TVueClientRazide::ServeursPresents() {
    QList<TServeurPresentVue> serveurs;
    if (!FClient) return serveurs;
    TXiServeurPresent& presents = FClient->UdpClient().ServeursPresents();
    // Visible ones come first.
    for (const quint32 numero : presents.FParVisibleEtFichier->ListeNumeros()) {
        const TypeServeurIP& serveur = presents.Donnees(numero);
        // The first hidden server ends the loop, since no visible one follows it.
        if (!serveur.Visible) break;
        serveurs.append({AdressePresente(serveur.Adresse), serveur.PortTCPEcoute, serveur.Host, serveur.Fichier,
                         NetVersionVersVersion(serveur.VersionBase)});
    }
    return serveurs;
}

QString TVueClientRazide::PortUdpServeur() { return FClient ? FClient->PortUdpServeur() : QString(); }
QString TVueClientRazide::PortTcpServeur() { return FClient ? FClient->PortTcpServeur() : QString(); }
bool TVueClientRazide::RechercheActive() { return FClient && FClient->UdpActif(); }
bool TVueClientRazide::ModeEcoute() { return FClient && FClient->TcpClient().ModeConnexion != 0; }

void TVueClientRazide::PasserEnModeRecherche() {
    if (!FClient) return;
    FClient->TcpClient().ModeConnexion = 0;
    FClient->Desactiver(MDA_Aucun, kTransportTcp, true);
    FClient->Activer(kTransportUdp);
}

void TVueClientRazide::PasserEnModeEcoute() {
    if (!FClient) return;
    FClient->TcpClient().ModeConnexion = 1;
    FClient->Desactiver(MDA_Aucun, kTransportUdp, true);
    // TCP is started only when its local port text is not "0".
    if (FClient->Tcp()->PortLocal != QStringLiteral("0")) FClient->Activer(kTransportTcp);
}

void TVueClientRazide::ActiverRecherche(bool active) {
    if (!FClient) return;
    if (active)
        FClient->Activer(kTransportUdp);
    else
        FClient->Desactiver(MDA_Aucun, kTransportUdp, true);
}

void TVueClientRazide::ChangerPortUdp(const QString& port) {
    if (!FClient) return;
    FClient->Desactiver(MDA_Aucun, kTransportUdp, true);
    FClient->SetPortUdpServeur(port);
    FClient->Activer(kTransportUdp);
}

void TVueClientRazide::ReinitialiserPortUdp() {
    if (!FClient) return;
    // The ports are restored before the restart, so UDP reopens on the restored port.
    FClient->ReinitialiserPorts();
    FClient->Desactiver(MDA_Aucun, kTransportUdp, true);
    FClient->Activer(kTransportUdp);
}

void TVueClientRazide::SetFabriqueAttenteReponse(TFabriqueAttenteReponse fabrique) {
    if (!FClient) return;
    // An empty factory clears the handler instead of wrapping nothing.
    if (!fabrique) {
        FClient->OnRequeteProgressionAttenteReponse = nullptr;
        return;
    }
    FClient->OnRequeteProgressionAttenteReponse = [fabrique = std::move(fabrique)](THvClient&,
                                                                                   Ref<IProgression>& progression) {
        progression = fabrique();
    };
}

void TVueClientRazide::Suivre(bool suivre) {
    // The target is the client's manager only while following is wanted; the same manager as now
    // means nothing to do, so repeated Abonner calls are cheap.
    TMulticastEventsManager* gestionnaire = suivre && FClient ? FClient->Evenements : nullptr;
    if (gestionnaire == FSuivi) return;
    // Built from this object and the same method each time, so the handler removed matches the one
    // added.
    const TEvenementCommunicationClient methode(this, &TVueClientRazide::SurEvenementClient);
    // Detaching from the old manager before attaching the new one keeps the handler on one manager
    // at a time.
    if (FSuivi) FSuivi->Event<TEvenementCommunicationClient>().Remove(methode);
    FSuivi = gestionnaire;
    if (FSuivi) FSuivi->Event<TEvenementCommunicationClient>().Add(methode);
}

void TVueClientRazide::SurEvenementClient(ICommuniquantReseau*, TypeEvenementCommunicationClient evenement, qint32,
                                          qint32) {
    if (evenement != ECC_ChangementServeursPresents) return;
    FAbonnes.Diffuser(TypeEvenementVueClient::ServeursPresents);
}

qint32 TVueClientRazide::Abonner(TAbonneVueClient abonne) {
    const qint32 numero = FAbonnes.Ajouter(std::move(abonne));
    Suivre(true);
    return numero;
}

void TVueClientRazide::Desabonner(qint32 abonnement) {
    FAbonnes.Retirer(abonnement);
    // Following stops only when the last subscriber leaves.
    if (FAbonnes.EstVide()) Suivre(false);
}
