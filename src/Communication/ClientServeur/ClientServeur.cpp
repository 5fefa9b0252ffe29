/*
 * Base of the client and server components. It holds a UDP and a TCP transport, copies the
 * application genre and name into them, and wires their callbacks to its virtual methods and
 * optional handlers. Activation and deactivation first ask the request handlers, where an
 * unassigned handler means permission. Orders and replies from either transport reach
 * RecevoirOrdre and RecevoirReponse tagged with that transport. A lost TCP link or server ends any
 * synchronous wait and clears pending orders. For its lifetime, the component subscribes to user,
 * group, server-profile and assignment changes and forwards them to handlers.
 */
#include "Communication/ClientServeur/ClientServeur.h"

#include "Communication/Ip/TraceReseau.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Objets/Services/BoitesMessage.h"
#include "Objets/Services/ServicesInterfaceUtilisateur.h"

THvClientServeur::THvClientServeur(const TServicesTransport& services)
    : TObjetInterfacable(false), FServices(services) {
    // The same four Methode pairs are removed in the destructor; any subscription added here must
    // be removed there too.
    AjouterNotifierChangementUtilisateurs(Methode(this, &THvClientServeur::ChangementUtilisateurs));
    AjouterNotifierChangementGroupesUtilisateurs(Methode(this, &THvClientServeur::ChangementGroupesUtilisateurs));
    AjouterNotifierChangementProfilsServeurs(Methode(this, &THvClientServeur::ChangementProfilsServeurs));
    AjouterNotifierChangementAffectationsUtilisateurs(
        Methode(this, &THvClientServeur::ChangementAffectationsUtilisateurs));
}

THvClientServeur::~THvClientServeur() {
    // Subscriptions are removed first, so no change notification reaches the object while it is
    // being torn down.
    SupprimerNotifierChangementUtilisateurs(Methode(this, &THvClientServeur::ChangementUtilisateurs));
    SupprimerNotifierChangementGroupesUtilisateurs(Methode(this, &THvClientServeur::ChangementGroupesUtilisateurs));
    SupprimerNotifierChangementProfilsServeurs(Methode(this, &THvClientServeur::ChangementProfilsServeurs));
    SupprimerNotifierChangementAffectationsUtilisateurs(
        Methode(this, &THvClientServeur::ChangementAffectationsUtilisateurs));
    // The transports go first: their last events must not reach a
    // component that is half destroyed.
    FTcp.reset();
    FUdp.reset();
}

void THvClientServeur::AvantDestruction() {
    // This call is not forced: the deactivation request handlers may refuse, and the transports
    // then stay active until the destructor releases them.
    Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, false);
    TObjetInterfacable::AvantDestruction();
}

bool THvClientServeur::ChercherInterface(const TGUID& iid, void** obj) {
    // ICommuniquantReseau is answered by this object; other interfaces fall to the base lookup.
    return ChercherParmi<ICommuniquantReseau>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

// ---- Transports and settings

void THvClientServeur::SetUdp(Possede<TCommunicationUdp> udp) {
    // A null transport only clears the slot. A new transport receives the genre and name set so
    // far before being wired, so settings made before the transport existed still apply.
    FUdp = std::move(udp);
    if (!FUdp) return;
    FUdp->GenreApplication = FGenreApplication;
    FUdp->SetNomApplication(FNomApplication);
    BrancherUdp();
}

void THvClientServeur::SetTcp(Possede<TCommunicationTcp> tcp) {
    FTcp = std::move(tcp);
    if (!FTcp) return;
    FTcp->GenreApplication = FGenreApplication;
    FTcp->SetNomApplication(FNomApplication);
    BrancherTcp();
}

void THvClientServeur::SetGenreApplication(TypeGenreProcess genre) {
    FGenreApplication = genre;
    if (FUdp) FUdp->GenreApplication = genre;
    if (FTcp) FTcp->GenreApplication = genre;
}

void THvClientServeur::SetNomApplication(const QString& nom) {
    // The name is cut to kLongueurNomApplication characters, and the cut name is what both
    // transports receive.
    FNomApplication = nom.left(kLongueurNomApplication);
    if (FUdp) FUdp->SetNomApplication(FNomApplication);
    if (FTcp) FTcp->SetNomApplication(FNomApplication);
}

void THvClientServeur::ReinitialiserPorts() {
    // Both transports' local and server ports become "0", then the first recorded server port is
    // written back through the member pointer FChampPort. After SetPortTcpServeur("5000") then
    // SetPortTcpServeur("6000"), the field goes from "6000" back to "5000".
    for (TCommunicationIp* transport : {static_cast<TCommunicationIp*>(FUdp.get()), static_cast<TCommunicationIp*>(FTcp.get())}) {
        if (!transport) continue;
        transport->PortLocal = QStringLiteral("0");
        transport->PortServeur = QStringLiteral("0");
    }
    if (FUdp && !FPremierPortUdp.isEmpty()) FUdp.get()->*FChampPort = FPremierPortUdp;
    if (FTcp && !FPremierPortTcp.isEmpty()) FTcp.get()->*FChampPort = FPremierPortTcp;
}

void THvClientServeur::SetPortUdpServeur(const QString& port) {
    // Only the first non-empty port is remembered for ReinitialiserPorts; later ports change only
    // the field.
    if (FPremierPortUdp.isEmpty()) FPremierPortUdp = port;
    if (FUdp) FUdp.get()->*FChampPort = port;
}

void THvClientServeur::SetPortTcpServeur(const QString& port) {
    if (FPremierPortTcp.isEmpty()) FPremierPortTcp = port;
    if (FTcp) FTcp.get()->*FChampPort = port;
}

TCommunicationIp* THvClientServeur::Transport(TypeTransport transport) const {
    // Any value other than Udp selects TCP, which may be null.
    if (transport == TypeTransport::Udp) return FUdp.get();
    return FTcp.get();
}

// ---- Wiring

namespace {

// An unassigned request handler permits the change.
bool Permis(const THvClientServeur::TSurRequeteActivation& requete, THvClientServeur& composant) {
    return !requete || requete(composant);
}

}  // namespace

void THvClientServeur::BrancherUdp() {
    // Activation requests made on a transport itself are gated by the same component handlers as
    // Activer and Desactiver.
    FUdp->SurRequeteActivation = [this](TCommunicationIp&) { return Permis(SurRequeteActivationUdp, *this); };
    FUdp->SurRequeteDesactivation = [this](TCommunicationIp&) { return Permis(SurRequeteDesactivationUdp, *this); };
    FUdp->SurActivation = [this](TCommunicationIp&) {
        // Each successful activation adds its bit to FOuvertsParActivation before the handler is
        // called.
        FOuvertsParActivation |= kTransportUdp;
        if (SurActivationUdp) SurActivationUdp(*this);
    };
    FUdp->SurDesactivation = [this](TCommunicationIp&) {
        if (SurDesactivationUdp) SurDesactivationUdp(*this);
    };
    FUdp->SurOrdreReseau = [this](TCommunicationIp&, const sockaddr_in& source,
                                  const TypeCorpsEnvoyerOrdreReseau& requete) {
        RecevoirOrdre(TypeTransport::Udp, source, requete);
    };
    FUdp->SurReponseOrdreReseau = [this](const TypeInfosEchange& source, const QString& nomClasse,
                                         QByteArrayView reponse) {
        RecevoirReponse(TypeTransport::Udp, source, nomClasse, reponse);
    };
}

void THvClientServeur::BrancherTcp() {
    FTcp->SurRequeteActivation = [this](TCommunicationIp&) { return Permis(SurRequeteActivationTcp, *this); };
    FTcp->SurRequeteDesactivation = [this](TCommunicationIp&) { return Permis(SurRequeteDesactivationTcp, *this); };
    FTcp->SurActivation = [this](TCommunicationIp&) {
        FOuvertsParActivation |= kTransportTcp;
        if (SurActivationTcp) SurActivationTcp(*this);
    };
    // TCP deactivation goes through the virtual TcpDesactive, which calls SurDesactivationTcp
    // itself after ending any wait.
    FTcp->SurDesactivation = [this](TCommunicationIp&) { TcpDesactive(); };
    FTcp->SurConnexion = [this](TCommunicationTcp&, qint32 ident, qint32 identServeur) {
        ConnexionServeur(ident, identServeur);
    };
    FTcp->SurDeconnexion = [this](TCommunicationTcp&, qint32 ident, qint32 identServeur) {
        DeconnexionServeur(ident, identServeur);
    };
    FTcp->SurIdentConnexion = [this](TCommunicationTcp&, qint32 demandeur, qint32 attribue) {
        // The attributed ident becomes the first argument, which CommunicationPrete takes as the
        // ready connection.
        CommunicationPrete(attribue, demandeur);
    };
    FTcp->EnregistrerOrdre(CM_ENVOYER_MESSAGE, TypeTraitementOrdre::De<&THvClientServeur::ReceptionMessageTcp>(this));
    FTcp->SurChangementModeExclusif = [this](TCommunicationTcp&, bool valeur, TypeGenreProcess genre, qint32 ident,
                                             bool valider, TypeActionExclusive action, qint32 demandeur) {
        if (SurChangementModeExclusif) SurChangementModeExclusif(*FTcp, valeur, genre, ident, valider, action, demandeur);
    };
    FTcp->SurChangementVerrouModeExclusif = [this](TCommunicationTcp&, bool valeur, TypeGenreProcess genre,
                                                   qint32 ident) {
        if (SurChangementVerrouModeExclusif) SurChangementVerrouModeExclusif(*FTcp, valeur, genre, ident);
    };
    FTcp->OnDeconnexionApplicatif = [this](TCommunicationTcp&, qint32 ident, TypeModeDeconnexionApplicatif cause,
                                           TDateTime date) { TraiterDeconnexionApplicatif(ident, cause, date); };
    FTcp->SurClientDeconnecte = [this](qint32 ident, qint32 identServeur) { ClientDeconnecte(ident, identServeur); };
    FTcp->SurOrdreReseau = [this](TCommunicationIp&, const sockaddr_in& source,
                                  const TypeCorpsEnvoyerOrdreReseau& requete) {
        RecevoirOrdre(TypeTransport::Tcp, source, requete);
    };
    FTcp->SurReponseOrdreReseau = [this](const TypeInfosEchange& source, const QString& nomClasse,
                                         QByteArrayView reponse) {
        RecevoirReponse(TypeTransport::Tcp, source, nomClasse, reponse);
    };
}

// ---- Activation

void THvClientServeur::Activer(TypeEnsembleTransports ensemble) {
    // Permission is asked for every requested transport before any is touched; one refusal cancels
    // the whole activation, and DebutActivation is not called.
    bool permis = true;
    const bool udp = ensemble.Contient(TypeTransport::Udp), tcp = ensemble.Contient(TypeTransport::Tcp);
    if (udp) permis = Permis(SurRequeteActivationUdp, *this);
    if (tcp && permis) permis = Permis(SurRequeteActivationTcp, *this);
    if (!permis) return;
    DebutActivation();
    try {
        // UDP is activated first and TCP is tried only if that worked; a TCP failure, including a
        // missing TCP transport, forces UDP back down.
        const bool udpPret = !udp || (FUdp && FUdp->Activer(true));
        if (udpPret && tcp && !(FTcp && FTcp->Activer(true)) && FUdp)
            FUdp->Desactiver(MDA_Aucun, true);
    } catch (...) {
        // Any exception forces both transports down before it propagates.
        Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
        throw;
    }
}

void THvClientServeur::Desactiver(TypeModeDeconnexionApplicatif cause, TypeEnsembleTransports ensemble, bool force) {
    // An empty set stands for both transports.
    if (ensemble.Vide()) ensemble = kTransportUdp | kTransportTcp;
    const bool udp = ensemble.Contient(TypeTransport::Udp), tcp = ensemble.Contient(TypeTransport::Tcp);
    // Unless forced, the handler of every requested transport must permit first, as in Activer.
    if (!force) {
        bool permis = true;
        if (udp) permis = Permis(SurRequeteDesactivationUdp, *this);
        if (tcp && permis) permis = Permis(SurRequeteDesactivationTcp, *this);
        if (!permis) return;
    }
    if (udp && FUdp) FUdp->Desactiver(cause, true);
    // When UDP is in the set, TCP goes down only if UDP reports inactive afterwards; with TCP
    // alone, it goes down directly.
    if (tcp && FTcp && (!udp || !UdpActif()))
        FTcp->Desactiver(cause, true);
}

// ---- Transport events

void THvClientServeur::TcpDesactive() {
    // A synchronous wait ends as a lost link; the orders sent are not
    // answered on another link (and their entries would outlive them).
    if (FAttente) FAttente->Terminee = true;
    ViderOrdresEnAttente();
    if (SurDesactivationTcp) SurDesactivationTcp(*this);
}

void THvClientServeur::ConnexionServeur(qint32 ident, qint32 identServeur) {
    if (SurConnexionServeur) SurConnexionServeur(*this, ident, identServeur);
}

void THvClientServeur::DeconnexionServeur(qint32 ident, qint32 identServeur) {
    // A server disconnection ends the wait and drops pending orders before the handler runs, the
    // same as TcpDesactive.
    if (FAttente) FAttente->Terminee = true;
    ViderOrdresEnAttente();
    if (SurDeconnexionServeur) SurDeconnexionServeur(*this, ident, identServeur);
}

void THvClientServeur::TraiterDeconnexionApplicatif(qint32 ident, TypeModeDeconnexionApplicatif cause,
                                                    TDateTime date) {
    if (DeconnexionApplicatif) DeconnexionApplicatif(*this, ident, cause, date);
}

void THvClientServeur::CommunicationPrete(qint32 ident, qint32) {
    if (SurCommunicationPrete) SurCommunicationPrete(*this, ident);
}

void THvClientServeur::ClientDeconnecte(qint32 ident, qint32 identServeur) {
    Q_UNUSED(ident);
    // The disconnection is passed on only for Role 0 or 2, with a paired component whose TCP is
    // active, a nonzero server ident and a TCP transport here. The pair then sends a silent
    // disconnection addressed to that server ident.
    if (Role != 0 && Role != 2) return;
    if (!Apparie || !Apparie->TcpActif() || identServeur == 0 || !FTcp) return;
    Apparie->EnvoyerDeconnexionTcp(FTcp->DestinationUnique(identServeur), MDA_Silencieux);
}

bool THvClientServeur::ReceptionMessageTcp(const TypeContexteReception&, const TypeInfosEchange& infos, quint32,
                                           QByteArrayView corps) {
    // The body is decoded by TypeMessageStr::Lire and attributed to the sender's connection ident.
    return ReceptionMessageDe(TypeMessageStr::Lire(corps), infos.IdentConnexion);
}

bool THvClientServeur::ReceptionMessage(const TypeMessageStr& message) {
    // A handler returning true takes the message; otherwise it is shown as an information box with
    // a close button. Either way, the message counts as received.
    if (SurReceptionMessage && SurReceptionMessage(message)) return true;
    GetServicesInterfaceUtilisateur()->AfficherMessageAvecDelai(
        message.Msg.ToString(), ClientServeur_RS_TitreMessageServeur.Texte(), 0, BM_Information, kBoutonFermer, true);
    return true;
}

void THvClientServeur::ChangementUtilisateurs(TypeGenreModif genre, quint32 ident, TXiUtilisateur*) {
    // The item pointer is dropped, so handlers get only the kind of change and the ident.
    if (SurChangementUtilisateurs) SurChangementUtilisateurs(genre, ident);
}
void THvClientServeur::ChangementGroupesUtilisateurs(TypeGenreModif genre, quint32 ident, TXiGroupeUtilisateurs*) {
    if (SurChangementGroupesUtilisateurs) SurChangementGroupesUtilisateurs(genre, ident);
}
void THvClientServeur::ChangementProfilsServeurs(TypeGenreModif genre, quint32 ident, TXiProfilServeur*) {
    if (SurChangementProfilsServeurs) SurChangementProfilsServeurs(genre, ident);
}
void THvClientServeur::ChangementAffectationsUtilisateurs(TypeGenreModif genre, quint32 ident,
                                                          TXiAffectationUtilisateur*) {
    if (SurChangementAffectationsUtilisateurs) SurChangementAffectationsUtilisateurs(genre, ident);
}

// ---- Senders

void THvClientServeur::EnvoyerMessageTcp(const TypeInfosEchange& destination, const TypeMessageStr& message) {
    // Without a TCP transport, the message is silently dropped.
    if (FTcp) FTcp->EnvoyerMessageReseau(destination, message.Ecrire());
}

TypeMessageStr THvClientServeur::CreerMessage(const QString& texte, qint32 destinataire, quint8 genre,
                                              quint32 prmCard1) const {
    TypeMessageStr message;
    message.Genre = TypeGenreMessage(genre);
    message.Destinataire = destinataire;
    message.PrmCard1 = prmCard1;
    // The time is the services' clock reading converted to local time, and the text is converted
    // to TypeChaineCourte255Ansi.
    message.Heure = DateHeureLocale(Services().Minuteurs->Horloge().Maintenant());
    message.Msg = TypeChaineCourte255Ansi(texte);
    return message;
}

void THvClientServeur::EnvoyerDeconnexionTcp(const TypeInfosEchange& destination, TypeModeDeconnexionApplicatif cause) {
    // The disconnection carries a default-constructed TDateTime.
    if (FTcp) FTcp->EnvoyerDeconnexion(destination, cause, TDateTime());
}
