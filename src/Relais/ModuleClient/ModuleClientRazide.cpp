/*
 * Turns the client half's callbacks into start-up events for the state machine: each link event
 * (TCP activation, connection, loss, login reply, socket error) ends in Signaler, which goes quiet
 * once AvantDestruction has set FEnDestruction. Failure texts are held in FMessage by Retenir and
 * shown later by AfficherMessageEnAttente. FCauseServeur marks a held text as the server's own
 * reason, so the socket error of the close that follows does not replace it. Outside service mode
 * a refused login is journalled, shown and retried at once. In service mode it goes through
 * FRefus, which either ends the run or arms FNouvelEssai to raise the same retry event after a
 * wait.
 */
#include "Relais/ModuleClient/ModuleClientRazide.h"

#include "Cadre/Application/ApplicationCommuneOrvo.h"
#include "Communication/Razide/ServeurRazide.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Objets/Services/BoitesMessage.h"
#include "Objets/Services/InformationApplication.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Objets/Services/ServicesInterfaceUtilisateur.h"
#include "Plateforme/Rtl/Format.h"
#include "Relais/Connexion/InformationsConnexion.h"
#include "Relais/ModuleClient/ClientBaseUtilisateur.h"
#include "Relais/ModuleClient/InfosServeurDonnee.h"
#include "Relais/Interfaces/GestionPublication.h"
#include "Relais/Interfaces/InterfaceDemarrage.h"

// Named apart: the library is compiled as a unity build.
namespace LienServeur {

// Delay given to AfficherMessageAvecDelai for self-closing messages, both for held failures and
// for refused logins in service mode.
constexpr qint32 kDelaiMessage = 5000;

// With no connection information registered, this returns false, so the link counts as reconnected
// by hand.
bool ReconnexionAutomatique() {
    const Ref<IInformationsConnexion> informations = GetInformationsConnexion();
    return informations && informations->EstReconnexionAutomatique();
}

// Adds a login entry under the "Base" category; does nothing when no event journal service is
// registered.
void JournaliserLogin(const QString& priorite, const QString& detail) {
    if (const Ref<IJournauxEvenements> journaux = GetService<IJournauxEvenements>())
        journaux->AjouterEvenement(QStringLiteral("Base"), priorite, ModuleClient_RS_InformationLogin.Texte(), detail,
                                   0);
}

}  // namespace LienServeur

TModuleClientRazide::TModuleClientRazide(TEnvironnementModuleClient environnement)
    : TObjetInterfacable(false),
      FEnvironnement(std::move(environnement)),
      FClient(Creer<THvClientRazide>(FEnvironnement.Services)),
      FVue(Creer<TVueClientRazide>(FClient.get())),
      FInfos(CreerRef<TImplInfosServeurDonnee>()) {
    THvClientRazide& c = *FClient;
    // The defaults go straight into the transports: the first ports the
    // component keeps for ReinitialiserPorts are those of SetApplicationEtPorts.
    c.Udp()->PortServeur = QStringLiteral("55000");
    c.Tcp()->PortServeur = QStringLiteral("49200");
    c.SetGenreApplication(GP_Client);
    c.SetNomApplication(QStringLiteral("TAVELON"));
    c.SetKeepSocketTcpAlive(true);
    c.SetAdresseIpServeur(QStringLiteral("127.0.0.1"));
    c.ConnexionTcpAutomatique = false;
    Brancher();
    ClientBaseUtilisateur::SetClientPrimaire(FClient.get());
    c.SetGenreApplication(GP_Razide);
    // Armed only by RefuserLoginService; when it fires it raises ED_LoginARefaire, the same event
    // a refused login raises at once outside service mode.
    FNouvelEssai = FEnvironnement.Services.Minuteurs->CreerMinuteur([this] { Signaler(ED_LoginARefaire); }, true);
}

TModuleClientRazide::~TModuleClientRazide() = default;

void TModuleClientRazide::AvantDestruction() {
    // The link goes down with the component: nothing moves the machine any more.
    FEnDestruction = true;
    // A retry still pending would otherwise fire into a module being torn down.
    FNouvelEssai->Arreter();
    MasquerPatience();
    // Cleared only while it still points at this client, so a client registered since by someone
    // else is kept.
    if (ClientBaseUtilisateur::ClientPrimaire() == FClient.get()) ClientBaseUtilisateur::SetClientPrimaire(nullptr);
    FInfos->SetGestionnaireEvenements(nullptr);
    TObjetInterfacable::AvantDestruction();
}

// ---- Settings

void TModuleClientRazide::SetGestionnaireEvenements(TMulticastEventsManager* gestionnaire) {
    // The manager is borrowed and shared by both; AvantDestruction detaches the
    // IInfosServeurDonnee side by passing nullptr.
    FClient->Evenements = gestionnaire;
    FInfos->SetGestionnaireEvenements(gestionnaire);
}

void TModuleClientRazide::SetApplicationEtPorts(const QString& nomApplication, const QString& portUdp,
                                                const QString& portTcp) {
    FClient->SetNomApplication(nomApplication.left(255));
    FClient->SetPortUdpServeur(portUdp);
    FClient->SetPortTcpServeur(portTcp);
}

bool TModuleClientRazide::EstService() const {
    return FEnvironnement.EstService && FEnvironnement.EstService();
}

void TModuleClientRazide::Signaler(TypeEvenementDemarrage evenement) {
    if (FEnDestruction) return;
    if (const Ref<IPersonnalisationRazide> personnalisation = GetPersonnalisationRazide())
        personnalisation->Signaler(evenement);
}

// ---- Messages

void TModuleClientRazide::AfficherPatience(const QString& texte) {
    // FPatience keeps show and hide paired: a second activation shows nothing more, and hiding
    // with nothing shown calls nothing.
    if (FPatience) return;
    FPatience = true;
    GetServicesInterfaceUtilisateur()->AfficherAttente(texte);
}

void TModuleClientRazide::MasquerPatience() {
    if (!FPatience) return;
    FPatience = false;
    GetServicesInterfaceUtilisateur()->MasquerAttente();
}

void TModuleClientRazide::Retenir(const TMessageLien& message) {
    // An empty text never replaces the held one; a message without its own title keeps the title
    // already held.
    if (message.Texte.isEmpty()) return;
    FMessage.Texte = message.Texte;
    if (message.TitreDonne) FMessage.Titre = message.Titre;
}

void TModuleClientRazide::AfficherMessageEnAttente() {
    using namespace LienServeur;
    // FMessage is emptied and FCauseServeur cleared even when nothing is shown, so each held text
    // is shown at most once.
    const TMessageLien message = std::exchange(FMessage, {});
    FCauseServeur = false;
    if (message.Texte.isEmpty()) return;
    // Self-closing when nobody is there to click (service) or when the link comes back by itself;
    // modal otherwise.
    if (EstService() || ReconnexionAutomatique())
        AfficherMessageAvecDelai(message.Texte, message.Titre, kDelaiMessage, BM_Erreur, kBoutonFermer, true);
    else
        AfficherMessage(message.Texte, message.Titre, BM_Erreur, kBoutonFermer);
}

void TModuleClientRazide::OublierMessageEnAttente() {
    FMessage = {};
    FCauseServeur = false;
}

void TModuleClientRazide::SauverParametres() {
    if (const Ref<IPersonnalisationRazide> personnalisation = GetPersonnalisationRazide())
        personnalisation->SauverParametresConnexion(this);
}

// ---- The component's events

void TModuleClientRazide::Brancher() {
    THvClientRazide& c = *FClient;
    // Every path that ends the attempt, whether TCP deactivation or server connection, hides the
    // indicator again.
    c.SurActivationTcp = [this](THvClientServeur&) { AfficherPatience(ModuleClient_RS_ConnexionEnCours.Texte()); };
    c.SurDesactivationTcp = [this](THvClientServeur&) {
        MasquerPatience();
        RetourDebut();
    };
    c.SurConnexionServeur = [this](THvClientServeur&, qint32, qint32) {
        // A live link holds no server cause any more, so a later socket error may hold its own
        // message again.
        FCauseServeur = false;
        MasquerPatience();
        Signaler(ED_LienEtabli);
    };
    c.SurDeconnexionServeur = [this](THvClientServeur&, qint32, qint32) { RetourDebut(); };
    c.DeconnexionApplicatif = [this](THvClientServeur&, qint32 ident, TypeModeDeconnexionApplicatif cause,
                                     TDateTime parametre) { DeconnexionParServeur(ident, cause, parametre); };
    // The error code is passed by reference: ErreurSocket reads it into the message and then sets
    // it to zero.
    c.SetSurErreurSocketTcp([this](TCommunicationTcp&, ISocketTcp& socket, TypeErreurSocket type, qint32& code) {
        ErreurSocket(socket, type, code);
    });
    c.OnVerifierVersionServeur = [this](const TypeVersion& version) {
        // With no state machine registered, the version check fails.
        const Ref<IPersonnalisationRazide> personnalisation = GetPersonnalisationRazide();
        return personnalisation && personnalisation->VerifierVersionServeur(version, MiseAJourEnCours);
    };
    c.SurChangementServeursPresents = [this] {
        if (FEnDestruction) return;
        if (const Ref<IPersonnalisationRazide> personnalisation = GetPersonnalisationRazide())
            personnalisation->VerifierReconnexion();
    };
    c.SurReponseLogin = [this](qint32, quint8, quint32, quint32, TypeStatutConnection,
                               TypeResultatReponseLogin resultat) { ReponseLogin(resultat); };
    c.RemplirHost = [this](TCommunicationIp&, qint32 ident, TypeEnvoiHostClient& host) { RemplirHost(ident, host); };
    c.SurReceptionHostServeur = [this](TCommunicationIp& transport, qint32 ident, const TypeEnvoiHostServeur& host) {
        return RecevoirHost(transport, ident, host);
    };
    // Only an application of type TApplicationCommuneOrvo is told when a request starts and ends;
    // any other kind is skipped.
    c.TraiterDebutRequete = [] {
        if (auto* application = dynamic_cast<TApplicationCommuneOrvo*>(TInstanceApplicationOrvo::Instance()))
            application->DebutTraitementRequete();
    };
    c.TraiterFinRequete = [] {
        if (auto* application = dynamic_cast<TApplicationCommuneOrvo*>(TInstanceApplicationOrvo::Instance()))
            application->FinTraitementRequete();
    };
}

void TModuleClientRazide::RetourDebut() {
    if (FEnDestruction) return;
    // A retry waiting after a refused login has no link to go on any more.
    FNouvelEssai->Arreter();
    // ED_LienPerdu when the server gave a reason that is held for display, ED_LienPerduSansCause
    // otherwise.
    Signaler(FCauseServeur ? ED_LienPerdu : ED_LienPerduSansCause);
}

bool TModuleClientRazide::RecevoirHost(const TCommunicationIp& transport, qint32 ident,
                                       const TypeEnvoiHostServeur& host) {
    // Records that come over UDP or are for another connection ident are still answered true, but
    // change nothing.
    if (&transport != FClient->Tcp() || ident != FClient->GetIdentConnexion()) return true;
    FInfos->SetNomBase(host.NomFichier.ToString());
    FInfos->SetNomServeur(host.IdentifiantBase.ToString());
    Signaler(ED_HoteRecu);
    return true;
}

void TModuleClientRazide::RemplirHost(qint32 ident, TypeEnvoiHostClient& host) {
    // Without a paired server, or with an ident it does not know, the record is left as the
    // component filled it.
    THvServeurRazide* serveur = FClient->ServeurApparie();
    if (!serveur) return;
    quint32 numero = 0;
    TypeClientIP client;
    if (!serveur->LireParIdentServeur(ident, numero, client)) return;
    host.Genre = client.GenreClient;
    // Cut to 31 characters to fit TypeChaineCourte31Ansi.
    host.Host = TypeChaineCourte31Ansi(client.Host.left(31));
}

// ---- Login

void TModuleClientRazide::ReponseLogin(TypeResultatReponseLogin resultat) {
    using namespace LienServeur;
    if (resultat == LoginOk) {
        // A granted login resets the count, so the next run of refusals starts again from the
        // first wait.
        FRefus.Reinitialiser();
        Signaler(ED_LoginAccepte);
        return;
    }
    const TMessageLien message = MessageRefusLogin(resultat);
    if (EstService()) {
        RefuserLoginService(resultat, message);
        return;
    }
    JournaliserLogin(I_JournalEvenements_RS_PrioriteWarning.Texte(),
                     Format(ModuleClient_RS_RefusLogin_SS.Texte(), {QString::number(resultat), message.Texte}));
    // An empty text is still journalled, but nothing is shown.
    if (!message.Texte.isEmpty()) AfficherMessage(message.Texte, message.Titre, BM_Information, kBoutonFermer);
    Signaler(ED_LoginARefaire);
}

void TModuleClientRazide::RefuserLoginService(TypeResultatReponseLogin resultat, const TMessageLien& message) {
    using namespace LienServeur;
    // Rank from 1. Waits run 5 s, 10 s, 20 s, 40 s, 80 s, 160 s, then 300 s from the seventh
    // refusal on, and the tenth in a row makes Abandon true.
    const qint32 rang = FRefus.Noter();
    QString detail = Format(ModuleClient_RS_RefusLogin_SS.Texte(), {QString::number(resultat), message.Texte}) +
                     u' ' + Format(ModuleClient_RS_RangRefus_DD.Texte(), {rang, TRefusLogin::kRefusMax});
    if (!message.Texte.isEmpty())
        AfficherMessageAvecDelai(message.Texte, message.Titre, kDelaiMessage, BM_Information, kBoutonFermer, true);
    if (FRefus.Abandon()) {
        JournaliserLogin(I_JournalEvenements_RS_PrioriteErreur.Texte(), detail);
        const QString raison = Format(ModuleClient_RS_ArretRefus_D.Texte(), {rang});
        // An Abandonner from the environment comes first; otherwise the running application ends
        // in failure; with neither, nothing stops the run.
        if (FEnvironnement.Abandonner)
            FEnvironnement.Abandonner(raison);
        else if (TApplicationOrvo* application = TInstanceApplicationOrvo::Instance())
            application->TerminerEnEchec(ModuleClient_RS_InformationLogin.Texte(), raison);
        return;
    }
    const qint64 attente = FRefus.Attente();
    // The wait is shown in whole seconds: 5000 ms gives 5.
    detail += u' ' + Format(ModuleClient_RS_NouvelEssai_D.Texte(), {qint32(attente / 1000)});
    JournaliserLogin(I_JournalEvenements_RS_PrioriteErreur.Texte(), detail);
    // RetourDebut stops this timer if the link falls before it fires.
    FNouvelEssai->Demarrer(attente);
}

// ---- Disconnections and errors

void TModuleClientRazide::DeconnexionParServeur(qint32 ident, TypeModeDeconnexionApplicatif cause,
                                                TDateTime parametre) {
    const qint32 propre = FClient->GetIdentConnexion();
    // An ident of 0 on either side counts as a match, so the disconnection is ignored only when
    // both idents are set and differ.
    if (ident != propre && ident != 0 && propre != 0) return;
    using namespace LienServeur;
    const Ref<IInformationApplication> information = GetInformationApplication();
    const TMessageLien message = MessageDeconnexion(cause, information ? information->GetNom() : QString());
    Retenir(message);
    // The close that follows is this disconnection's end, not a failure of
    // its own: its socket error leaves the cause's message in place.
    FCauseServeur = !message.Texte.isEmpty();
    if (FCauseServeur)
        JournaliserLogin(I_JournalEvenements_RS_PrioriteWarning.Texte(),
                         message.Titre.isEmpty() ? message.Texte : message.Titre + u' ' + message.Texte);
    if (cause == MDA_AdresseIpBlacklistee) {
        const TDateTime fin =
            DateHeureLocale(FEnvironnement.Services.Minuteurs->Horloge().Maintenant()) + double(parametre);
        // qMax keeps the later end, so a shorter suspension received afterwards never brings the
        // end forward.
        FFinSuspension = qMax(double(FFinSuspension), double(fin));
        // The suspension ends by itself: the relay comes back then.
        if (const Ref<IInformationsConnexion> informations = GetInformationsConnexion())
            informations->SetReconnexionAutomatique(true);
    }
    if (cause == MDA_DeconnexionParAdministrateurAvantRedemarrage) AvantRedemarrageServeur();
}

void TModuleClientRazide::AvantRedemarrageServeur() {
    // In window mode the relay comes back by itself; a service reconnects
    // from its command line anyway.
    if (const Ref<IInformationsConnexion> informations = GetInformationsConnexion()) {
        informations->SetReconnexionAutomatique(!EstService());
        const Ref<IAdministrationGestionPublication> publication = GetAdministrationGestionPublication();
        // With reconnection on and publication stopped by the administrator, automatic start of
        // service is turned off, so reconnecting does not put back what the administrator stopped.
        if (informations->EstReconnexionAutomatique() && publication && publication->EstArreteeParAdministrateur())
            informations->SetMiseEnServiceAutomatique(false);
    }
    // The local server half, when registered, is shut on both transports with the same restart
    // cause.
    if (const Ref<IServeur> serveur = GetService<IServeur>())
        serveur->Desactiver(MDA_DeconnexionParAdministrateurAvantRedemarrage, kTransportUdp | kTransportTcp, true);
}

void TModuleClientRazide::ErreurSocket(ISocketTcp& socket, TypeErreurSocket type, qint32& code) {
    // A send error leaves the socket open; any other error closes a socket that is still
    // connected.
    if (type != TypeErreurSocket::Envoi && socket.EstConnecte()) socket.Fermer();
    // While a server cause is held, the socket error adds no message of its own.
    if (!FCauseServeur) Retenir(MessageErreurSocket(type, code, LienServeur::ReconnexionAutomatique()));
    code = 0;
}
