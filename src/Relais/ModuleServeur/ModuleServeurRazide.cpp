/*
 * Builds the relay's listening side around a THvServeurRazide it owns. The constructor sets the
 * default ports, the application kind and the name. It then hooks every server callback to Publier
 * and loads the security parameters. Server callbacks become published events through
 * NotifierEvenementServeur, and TVueServeurRazide turns those into typed events for the windows.
 * Host requests are answered from the base and server names that SurInfosServeurDonneeChange
 * keeps. AvantDestruction undoes this in order: it unsubscribes from the manager, stores the
 * listening parameters while the server half still exists, then removes the security registration.
 */
#include "Relais/ModuleServeur/ModuleServeurRazide.h"

#include "Communication/Adresses/TextesTransport.h"
#include "Objets/Services/InformationApplication.h"
#include "Objets/Services/BoitesMessage.h"
#include "Plateforme/Rtl/Format.h"
#include "Relais/Interfaces/GestionPublication.h"

namespace {

// The error kinds' texts, which the transports keep to themselves.
struct TTextesErreurSocket : TCommunicationTcp {
    using TCommunicationTcp::TexteErreur;
};

// The delay handed to AfficherMessageAvecDelai for each socket-error message.
constexpr qint32 kDelaiMessageErreur = 5000;

}  // namespace

// FServeur is declared before FVue, so it is built first and its pointer exists when the view
// receives it; the view, declared later, is also destroyed first.
TModuleServeurRazide::TModuleServeurRazide(Ref<IPersistanceParametresApplicatif> parametres,
                                           const TServicesTransport& services)
    : TObjetInterfacable(false),
      FParametres(std::move(parametres)),
      FServeur(Creer<THvServeurRazide>(services)),
      FVue(Creer<TVueServeurRazide>(Ref<IServeur>(FServeur.get()))) {
    // The defaults go straight into the transports: the first ports the
    // component keeps for ReinitialiserPorts are those of SetApplicationEtPorts.
    FServeur->Udp()->PortLocal = QStringLiteral("55100");
    FServeur->Tcp()->PortLocal = QStringLiteral("49400");
    FServeur->SetGenreApplication(GP_Razide);
    FServeur->SetNomApplication(QStringLiteral("TAVELON"));
    FServeur->SetKeepSocketTcpAlive(false);
    Brancher();
    CreerSecurite();
}

TModuleServeurRazide::~TModuleServeurRazide() = default;

void TModuleServeurRazide::AvantDestruction() {
    // The handler is removed with the same object and method that AbonnerInfosServeurDonnee added;
    // this is skipped when no manager was ever given.
    if (FGestionnaire)
        FGestionnaire->Event<TInfosServeurDonneeChangeEvent>().Remove(
            TInfosServeurDonneeChangeEvent(this, &TModuleServeurRazide::SurInfosServeurDonneeChange));
    FGestionnaire = nullptr;
    // Saved here rather than in the destructor, while FServeur still holds its ports and clients
    // to contact; with no storage service, nothing is written.
    if (const Ref<IStockageParametresConnexionServeur> stockage = GetStockageParametresConnexionServeur())
        stockage->Sauver(FServeur.get());
    LibererSecurite();
    TObjetInterfacable::AvantDestruction();
}

// ---- The security parameters

void TModuleServeurRazide::CreerSecurite() {
    FSecurite = CreerRef<TParametreSecuriteClientServeur>(FParametres);
    FSecurite->LierSecurite(&FServeur->BlackListage(), &FServeur->GetLimitationDemandeDePresence());
    FSecurite->ChargerEtAppliquer();
    FSecurite->SetDossiersJournal(QStringLiteral("journaux"), QStringLiteral("connexions_razide"));
    FSecurite->ActualiserTimerRapport();
    TSingletonDictionnaireExtensions::AjouterExtension(IAdminParametresSecuriteClientServeur::IID, FSecurite.get());
}

void TModuleServeurRazide::LibererSecurite() {
    // A second call finds FSecurite null and does nothing.
    if (!FSecurite) return;
    // Only our own registration goes.
    if (GetService<IAdminParametresSecuriteClientServeur>().get() ==
        static_cast<IAdminParametresSecuriteClientServeur*>(FSecurite.get()))
        TSingletonDictionnaireExtensions::SupprimerExtension(IAdminParametresSecuriteClientServeur::IID);
    FSecurite = nullptr;
}

// ---- Settings

void TModuleServeurRazide::SetApplicationEtPorts(const QString& nomApplication, const QString& portUdp,
                                                 const QString& portTcp, bool relire) {
    FServeur->SetNomApplication(nomApplication.left(255));
    FServeur->SetPortUdpServeur(portUdp);
    FServeur->SetPortTcpServeur(portTcp);
    // Without relire the given ports stand; with it, each stored value that Charger finds replaces
    // them.
    if (!relire) return;
    if (const Ref<IStockageParametresConnexionServeur> stockage = GetStockageParametresConnexionServeur())
        stockage->Charger(FServeur.get());
}

void TModuleServeurRazide::SurInfosServeurDonneeChange(IInfosServeurDonnee* infos,
                                                       TypeEventInfosServeurDonnee genre) {
    // Only a base-name change updates the two names; any other kind, or a null source, leaves the
    // previous names in place for RemplirHost.
    if (!infos || genre != ISD_NomBaseChange) return;
    FNomBase = infos->GetNomBase();
    FNomServeur = infos->GetNomServeur();
}

void TModuleServeurRazide::AbonnerInfosServeurDonnee(TMulticastEventsManager& gestionnaire) {
    // Kept so that AvantDestruction can remove this same handler from the manager.
    FGestionnaire = &gestionnaire;
    gestionnaire.Event<TInfosServeurDonneeChangeEvent>().Add(
        TInfosServeurDonneeChangeEvent(this, &TModuleServeurRazide::SurInfosServeurDonneeChange));
}

// ---- The component's events

void TModuleServeurRazide::Publier(TypeEvenementServeur evenement, void* argument) {
    FServeur->NotifierEvenementServeur(evenement, argument);
}

void TModuleServeurRazide::Brancher() {
    THvServeurRazide& s = *FServeur;
    s.SurRequeteDesactivationTcp = [this](THvClientServeur&) {
        // Starts as permitted; a view subscriber may clear it during Publier, and the value it
        // then holds is returned to the component.
        bool permis = true;
        Publier(ES_QueryDesactivation, &permis);
        return permis;
    };
    const auto activation = [this](THvClientServeur&) {
        // Shared by activation and deactivation: the state is read when the callback runs, 1 when
        // active and 0 otherwise, and passed by address for the view to read.
        quint8 actif = FServeur->EstActif() ? 1 : 0;
        Publier(ES_OnChangementActivationTcp, &actif);
    };
    s.SurActivationTcp = activation;
    s.SurDesactivationTcp = activation;
    // Both exclusive-mode callbacks drop their arguments and publish the same event; readers ask
    // the server for the new mode.
    s.SurChangementModeExclusif = [this](TCommunicationTcp&, bool, TypeGenreProcess, qint32, bool,
                                         TypeActionExclusive, qint32) { Publier(ES_OnChangementModeExclusif); };
    s.SurChangementVerrouModeExclusif = [this](TCommunicationTcp&, bool, TypeGenreProcess, qint32) {
        Publier(ES_OnChangementModeExclusif);
    };
    s.SurChangementClientsPresents = [this] { Publier(ES_OnChangementClientsPresents); };
    s.SurChangementClientsConnectes = [this](quint32, TypeGenreChangementClientsConnectes, qint32) {
        Publier(ES_OnChangementClientsConnectes);
    };
    s.SetSurChangementClientsAContacter([this] { Publier(ES_OnChangementClientsAContacter); });
    s.SetSurErreurSocketTcp([this](TCommunicationTcp&, ISocketTcp& socket, TypeErreurSocket type, qint32& code) {
        AfficherErreurSocket(socket, type, code);
    });
    s.RemplirHost = [this](TCommunicationIp&, qint32, TypeEnvoiHostServeur& host) { RemplirHost(host); };
    // Every present client is kept.
    s.Udp()->SurDemandeCreationClient = [](const sockaddr_in&) { return true; };
}

void TModuleServeurRazide::RemplirHost(TypeEnvoiHostServeur& host) {
    // NomFichier takes the base name and IdentifiantBase the server name, cut to 50 and 40
    // characters before conversion to the short texts; VersionBase is set only when the
    // application information service is present.
    host.NomFichier = TypeChaineCourte50Ansi(FNomBase.left(50));
    host.IdentifiantBase = TypeChaineCourte40Ansi(FNomServeur.left(40));
    if (const Ref<IInformationApplication> information = GetInformationApplication())
        host.VersionBase.Definir(VersionVersNetVersion(information->GetVersion()));
}

void TModuleServeurRazide::AfficherErreurSocket(ISocketTcp& socket, TypeErreurSocket type, qint32& code) {
    // The peer address is read first, before the socket may be closed below.
    const QString distant = TexteAdresse(socket.AdresseDistante());
    // Every error except a send error closes a still-connected socket; the code is zeroed in every
    // case, and a disconnection then returns with no message.
    if (type != TypeErreurSocket::Envoi && socket.EstConnecte()) socket.Fermer();
    code = 0;
    if (type == TypeErreurSocket::Deconnexion) return;
    // For any other kind, the network-error format is filled with that kind's text and the peer
    // address, followed by a line asking the user to check the communication parameters.
    const QString texte = Format(Type_CommIp_RS_ErreurReseauFormat.Texte(),
                                 {TTextesErreurSocket::TexteErreur(type), distant}) +
                          QStringLiteral("\r\n") + Type_CommIp_RS_VerifierParametresCommunication.Texte();
    // Not waited for: the relay's other links go on meanwhile.
    AfficherMessageAvecDelai(texte, {}, kDelaiMessageErreur, BM_Information, kBoutonFermer, false);
}
