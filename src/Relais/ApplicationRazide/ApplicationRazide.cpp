/*
 * Gathers what every relay product shares. Initialiser registers the services once.
 * LancerApplication sets up journals, title and registry, builds the main objects under the wait
 * window, pairs the server half with the client half and registers the server parties. Finaliser
 * removes the services again. The idle handler installed with the main objects drives the start-up
 * one step at a time and reports each move into service. FModuleServeur and FClient are the state
 * these methods share; products fill FClient and FModuleClient in their own CreerObjetsPrincipaux.
 */
#include "Relais/ApplicationRazide/ApplicationRazide.h"

#include "Cadre/Journaux/Journaux.h"
#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"
#include "Communication/Razide/ClientRazide.h"
#include "Communication/Razide/ServeurRazide.h"
#include "Donnees/Interlocuteurs/CommandesChargementBase.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/Interlocuteurs/InterlocuteurServeur.h"
#include "Objets/Outils/Minuteurs.h"
#include "Objets/Outils/RegistreApplication.h"
#include "Objets/Services/InformationApplication.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Plateforme/Reseau/Sockets.h"
#include "Plateforme/Rtl/Format.h"
#include "Relais/Connexion/InformationsConnexion.h"
#include "Relais/Demarrage/FenetresRazideSansEcran.h"
#include "Relais/ModuleClient/ModuleClientRazide.h"
#include "Relais/ModuleServeur/AdminRazidePublication.h"
#include "Relais/ModuleServeur/ModuleServeurRazide.h"
#include "Relais/ModuleServeur/StockageParametresConnexionServeur.h"
#include "Relais/Interfaces/GestionPublication.h"

#include <QTextStream>

namespace {

// The wait window's text while the main objects are made.
const QString kChargement = QStringLiteral("Chargement en cours ...");
constexpr int kBasesMemorisees = 10;
// Longest the disconnection messages have to leave at the end: each close
// is bounded so, and they run at the same time.
constexpr qint64 kDelaiSortieMs = TCommunicationTcp::kDelaiFermeture + 1000;

// The journals' categories: mandatory, maximum level, level, in this order.
struct TCategorieJournal {
    const char16_t* Nom;
    bool Obligatoire;
    quint32 NiveauMax;
    quint32 Niveau;
};
// Both categories are mandatory with a maximum level of 1; Base starts at level 1, Sécurité at 0.
constexpr TCategorieJournal kCategories[] = {{u"Base", true, 1, 1}, {u"Sécurité", true, 1, 0}};


}  // namespace

TApplicationRazide::TApplicationRazide() = default;

TApplicationRazide::~TApplicationRazide() = default;

Ref<IFenetresRazide> TApplicationRazide::CreerFenetres() { return CreerRef<TFenetresRazideSansEcran>(); }

void TApplicationRazide::Initialiser() {
    TApplicationCommuneOrvo::Initialiser();
    // Only the first initialisation registers the services; Finaliser removes them under the same
    // count of 1.
    if (CompteurInitialisation() != 1) return;
    EnregistrerService<IJournauxEvenements>(CreerRef<TJournaux>(DossierDonnees()).get());
    // Kept in a local so the same settings object also feeds the listening parameters' storage
    // below.
    const Ref<TPersistanceParametresApplicatif> parametres = CreerRef<TPersistanceParametresApplicatif>();
    EnregistrerService<IPersistanceParametresApplicatif>(parametres.get());
    EnregistrerServiceFenetres(TServiceFenetres::GestionSkin);
    EnregistrerService<IInformationsConnexion>(CreerRef<TInformationsConnexion>().get());
    EnregistrerService<IStockageParametresConnexionServeur>(CreerRef<TStockageParametresConnexionServeur>(parametres).get());
    EnregistrerServiceFenetres(TServiceFenetres::MonsieurFiche);
    DeclarerCommandeModificationChargementBase();
}

void TApplicationRazide::LancerApplication() {
    TApplicationCommuneOrvo::LancerApplication();
    // Without the journal service, no journal is created and no category declared.
    if (const Ref<IJournauxEvenements> journaux = GetService<IJournauxEvenements>()) {
        journaux->CreerJournaux();
        for (const TCategorieJournal& categorie : kCategories) {
            const QString nom = QString::fromUtf16(categorie.Nom);
            journaux->DeclarerCategorie(nom, nom, nom, categorie.Obligatoire, categorie.NiveauMax, categorie.Niveau);
        }
    }
    const Ref<IInformationApplication> information = GetInformationApplication();
    // Without application information the registry gets a default version and the title stays
    // empty.
    const TypeVersion version = information ? information->GetVersion() : TypeVersion();
    if (information) FTitre = information->TitreVersion(version, 1, {});
    InitialiserRegistre(version, kBasesMemorisees);

    Patienter(kChargement, [this] { CreerObjetsPrincipaux(); });

    // Pairing needs both halves; the client half exists only if the product's
    // CreerObjetsPrincipaux set FClient.
    if (FModuleServeur && FClient) Apparier(FModuleServeur->Serveur(), *FClient);
    // Runs after the main objects so that FClient is known; without it no party is registered.
    EnregistrerPartiesServeur();

    // Every parameter counts, switches included: the service's command line
    // never takes this path.
    if (TCmdLine::ParamCount() == 2) {
        const Ref<IInformationsConnexion> connexion = GetInformationsConnexion();
        const Ref<IPersonnalisationRazide> personnalisation = GetPersonnalisationRazide();
        if (connexion && personnalisation) {
            // For "program ADRESSE PORT", the first parameter becomes the server address and the
            // second its port, then the start-up is told that a server was given.
            connexion->SetAdresseServeur(TCmdLine::ParamStr(1));
            connexion->SetPortServeur(TCmdLine::ParamStr(2));
            personnalisation->Signaler(ED_ServeurDonne);
        }
    }
}

void TApplicationRazide::Patienter(const QString& texte, const std::function<void()>& procedure) {
    const Ref<IServicesInterfaceUtilisateur> interfaceUtilisateur = GetServicesInterfaceUtilisateur();
    interfaceUtilisateur->AfficherAttente(texte);
    try {
        // The wait window is hidden whether the procedure returns or throws; the exception then
        // goes on to the caller.
        procedure();
    } catch (...) {
        interfaceUtilisateur->MasquerAttente();
        throw;
    }
    interfaceUtilisateur->MasquerAttente();
}

void TApplicationRazide::EnregistrerPartiesServeur() {
    const Ref<IGestionnaireInterlocuteurs> gestionnaire = GetGestionnaireInterlocuteurs();
    if (!gestionnaire || !FClient) return;
    // Each genre of kPartiesServeur (2, 8, 4, 16) gets its own server interlocutor keyed by that
    // genre, all sharing FClient as their network link.
    for (const qint32 genre : kPartiesServeur)
        gestionnaire->Ajouter({genre}, CreerInterlocuteurServeur(genre, &GestionnaireEvenements(), GP_Razide,
                                                                 {Ref<ICommuniquantReseau>(FClient)}));
}

void TApplicationRazide::CreerObjetsPrincipaux() {
    // Built on the settings persistence registered in Initialiser, so this must run after it.
    FModuleServeur.reset(Creer<TModuleServeurRazide>(GetService<IPersistanceParametresApplicatif>()));
    THvServeurRazide& serveur = FModuleServeur->Serveur();
    // The registered server lives inside FModuleServeur; Finaliser removes this service before the
    // module is released.
    EnregistrerService<IServeur>(&serveur);
    FModuleServeur->AbonnerInfosServeurDonnee(GestionnaireEvenements());
    EnregistrerService<IAdministrationGestionPublication>(CreerRef<TAdminRazidePublication>(Ref<IServeur>(&serveur)).get());
    // Installed last, once the module that SurIdle reads exists.
    SetSurIdle(TIdleEvent(this, &TApplicationRazide::SurIdle));
}

void TApplicationRazide::LibererObjetsPrincipaux() {
    // Cleared first so that no idle step runs against a module being destroyed.
    SetSurIdle({});
    // Unsubscribed from the data server's base and saving the listening
    // parameters on its way out.
    FModuleServeur.reset();
}

void TApplicationRazide::ArreterLiaisons() {
    bool actif = false;
    // actif ends true only if a TCP link was up: the server active, or the client with TCP; a
    // client on UDP alone is stopped without any wait afterwards.
    if (FModuleServeur && FModuleServeur->Serveur().EstActif()) {
        actif = true;
        FModuleServeur->Serveur().Desactiver(MDA_ArretFonctionServeur, kTransportUdp | kTransportTcp, true);
    }
    if (FClient && (FClient->TcpActif() || FClient->UdpActif())) {
        actif = actif || FClient->TcpActif();
        FClient->Desactiver(MDA_Aucun, kTransportUdp | kTransportTcp, true);
    }
    if (!actif) return;
    // Until every link has written its last bytes out and every socket has
    // closed, no longer.
    FabriqueMinuteursSysteme().AttendreQue(
        [this] {
            // Done once neither TCP side has bytes still to send and no socket is closing;
            // otherwise the wait stops after kDelaiSortieMs.
            const bool serveur = FModuleServeur && FModuleServeur->Serveur().TcpServeur().EmissionEnCours();
            const bool client = FClient && FClient->TcpClient().EmissionEnCours();
            return !serveur && !client && FermeturesSocketsEnCours() == 0;
        },
        kDelaiSortieMs);
}

void TApplicationRazide::OublierClient() {
    // The interlocutors holding FClient and the server's pairing are dropped before the pointer
    // itself; the client object stays owned by its module.
    if (const Ref<IGestionnaireInterlocuteurs> gestionnaire = GetGestionnaireInterlocuteurs()) gestionnaire->Vider();
    if (FModuleServeur) FModuleServeur->Serveur().Apparie = nullptr;
    FClient = nullptr;
}

void TApplicationRazide::Finaliser() {
    if (CompteurInitialisation() == 1) {
        RetirerServiceFenetres(TServiceFenetres::MonsieurFiche);
        RetirerService(IAdministrationGestionPublication::IID);
        // The publication administration and the server point into FModuleServeur, so both go
        // before LibererObjetsPrincipaux.
        RetirerService(IServeur::IID);
        RetirerService(IInformationsConnexion::IID);
        // Runs while the settings persistence is still registered; it is removed a few lines
        // below.
        LibererObjetsPrincipaux();
        RetirerServiceFenetres(TServiceFenetres::GestionSkin);
        RetirerService(IStockageParametresConnexionServeur::IID);
        RetirerService(IPersistanceParametresApplicatif::IID);
        RetirerService(IJournauxEvenements::IID);
    }
    TApplicationCommuneOrvo::Finaliser();
}

void TApplicationRazide::EtapeDemarrage(bool& fait) {
    // Without the start-up service no step runs and fait is left untouched.
    if (const Ref<IPersonnalisationRazide> personnalisation = GetPersonnalisationRazide())
        personnalisation->ExecuterEtape(fait);
}

void TApplicationRazide::SurIdle(bool& fait) {
    EtapeDemarrage(fait);
    if (!FModuleServeur) return;
    THvServeurRazide& serveur = FModuleServeur->Serveur();
    const bool enService = serveur.TcpActif();
    // Only the change from not listening to listening is reported: TCP states false, true, true,
    // false, true over five idle steps give two reports.
    if (enService && !FEnService)
        SignalerEnService(serveur.TcpServeur().PortEcoute(),
                          serveur.UdpActif() ? QString::number(serveur.UdpServeur().PortLie()) : QString());
    FEnService = enService;
}

void TApplicationRazide::SignalerEnService(quint16 portTcp, const QString& portUdp) {
    // With TCP 49600 and UDP "55300" the line reads "En service : port TCP 49600, port UDP 55300".
    QTextStream(stdout) << Format(ApplicationRazide_RS_EnService_SS.Texte(),
                                  {QString::number(portTcp),
                                   portUdp.isEmpty() ? ApplicationRazide_RS_Aucun.Texte() : portUdp})
                        << Qt::endl;
}
