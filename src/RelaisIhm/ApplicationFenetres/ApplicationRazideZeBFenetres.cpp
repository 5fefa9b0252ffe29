/*
 * Adds the display to the relay's application object. The toolkit services are installed before
 * the base initialisation and removed after the last finalisation, and the window services are
 * registered and removed when the base asks. The main and connection windows are created with the
 * main objects and freed before them. The main window is built through the skin manager,
 * subscribed to server data changes and given one panel factory for each page it hosts; the
 * connection window is tied to the client module. Each idle pass goes through FPilote, which
 * purges released panels before the base's start-up step.
 */
#include "RelaisIhm/ApplicationFenetres/ApplicationRazideZeBFenetres.h"

#include "Cadre/ServiceSystemd/ServiceNTOrvo.h"
#include "Ihm/Aide/ImplMonsieurFiche.h"
#include "Ihm/CurseursSouris/CurseursNommes.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Images/ChargementImage.h"
#include "Ihm/Images/ImplGestionCacheImages.h"
#include "Ihm/BoitesMessage/ServicesInterfaceUtilisateurIhm.h"
#include "Ihm/FenetreMiseAJour/FicheSkinMAJAuto.h"
#include "Ihm/Patience/CompteRendu.h"
#include "Ihm/Patience/IndicateurAttente.h"
#include "Ihm/Patience/SkinPatience.h"
#include "Ihm/Patience/Patienter.h"
#include "RelaisIhm/SkinsProduit/ImplGestionSkinRazide.h"
#include "Relais/ModuleClient/ModuleClientRazide.h"
#include "Relais/ModuleServeur/ModuleServeurRazide.h"
#include "RelaisIhm/APropos/AboutBox.h"
#include "RelaisIhm/EcranClient/EcranClient.h"
#include "RelaisIhm/EcranPrincipal/EcranPrincipalRazide.h"
#include "RelaisIhm/Fenetres/FenetresRazideIhm.h"
#include "RelaisIhm/ParametresConnexion/FicheParametresConnexion.h"
#include "RelaisIhm/FenetreParametresSecurite/FicheParametreSecuriteClientServeur.h"
#include "RelaisIhm/UtilisateursConnectes/FrameUtilisateursConnectesServeur.h"
#include "RelaisIhm/VerificationMDP/FenetreVerificationMDPIhm.h"

#include <QApplication>

// The step lambda names the base class explicitly: the override EtapeDemarrage calls
// FPilote.Etape, so an unqualified call would come back to itself.
TApplicationRazideZeBFenetres::TApplicationRazideZeBFenetres()
    : FPilote([this](bool& fait) { TApplicationRazideZeB::EtapeDemarrage(fait); },
              [this]() -> THotePanneaux* {
                  // Asked on every pass, so the purge just stops once the main window is freed.
                  TEcranPrincipalRazide* ecran = EcranPrincipal();
                  return ecran ? &ecran->Panneaux() : nullptr;
              }) {}

TApplicationRazideZeBFenetres::~TApplicationRazideZeBFenetres() = default;

TEcranPrincipalRazide* TApplicationRazideZeBFenetres::EcranPrincipal() const {
    return static_cast<TEcranPrincipalRazide*>(FEcranPrincipal.data());
}

void TApplicationRazideZeBFenetres::InstallerServicesInterfaceUtilisateur() {
    InstallerServicesInterfaceUtilisateurIhm(CreerRef<TIndicateurAttente>());
}

void TApplicationRazideZeBFenetres::Initialiser() {
    // Counter 0 marks the first initialisation: these services must be in place before the base
    // class initialises.
    if (CompteurInitialisation() == 0) {
        // Boxes and wait windows from the very start; what a window's handler
        // raises goes to the error display.
        InstallerServicesInterfaceUtilisateur();
        InstallerFenetreVerificationMDP();
        // The automatic update's offer and progress in its window.
        EnregistrerService<IInterfaceMiseAJour>(CreerRef<TInterfaceMiseAJourFenetre>().get());
        DefinirGestionnaireExceptionIhm([this](std::exception_ptr exception) { GererException(exception); });
    }
    TApplicationRazideZeB::Initialiser();
    // A stop asked (SIGTERM, Ctrl-C) while a modal window waits in its own
    // loop: the window is closed, so that the loop unwinds to the end.
    if (CompteurInitialisation() == 1)
        TServiceNTOrvo::Instance().Demarrer([this] {
            for (QWidget* fenetre : QApplication::topLevelWidgets())
                if (fenetre->isVisible() && fenetre->isModal()) fenetre->hide();
            Terminer();
        });
}

void TApplicationRazideZeBFenetres::VerifierInstallation() {
    TApplicationRazideZeB::VerifierInstallation();
    InitialiserCurseursNommes();
}

void TApplicationRazideZeBFenetres::Finaliser() {
    // Read before the base's Finaliser runs. Only when it was 1 are the services removed,
    // exception handler first and user-interface services last, the reverse of their installation.
    const bool dernier = CompteurInitialisation() == 1;
    TApplicationRazideZeB::Finaliser();
    if (!dernier) return;
    DefinirGestionnaireExceptionIhm({});
    RetirerService(IInterfaceMiseAJour::IID);
    DesinstallerFenetreVerificationMDP();
    DesinstallerServicesInterfaceUtilisateurIhm();
}

void TApplicationRazideZeBFenetres::AfficherCompteRendu(const QString& titre, const QString& message) {
    AfficherCompteRenduFenetre(titre, message);
}

void TApplicationRazideZeBFenetres::EnregistrerServiceFenetres(TServiceFenetres service) {
    switch (service) {
        case TServiceFenetres::GestionSkin: {
            // Skin data 0 takes the main windows' colour set and 1 the dialogs'; the wait windows
            // of long answers ask for skin data 1.
            const Ref<TGestionSkinRazide> skin = CreerRef<TGestionSkinRazide>(GetNomFichierSkin(), nullptr);
            const auto& jeux = JeuxCouleursPredefinis();
            skin->SetJeuCouleurs(0, jeux[kJeuFenetresPrincipales]);
            skin->SetJeuCouleurs(1, jeux[kJeuDialogues]);
            EnregistrerService<IGestionSkin>(skin.get());
            break;
        }
        case TServiceFenetres::MonsieurFiche: EnregistrerService<IMonsieurFiche>(CreerRef<TMonsieurFiche>().get()); break;
        case TServiceFenetres::CacheImages:
            EnregistrerService<IGestionCacheImages>(CreerRef<TGestionCacheImages>().get());
            break;
    }
}

void TApplicationRazideZeBFenetres::RetirerServiceFenetres(TServiceFenetres service) {
    switch (service) {
        case TServiceFenetres::GestionSkin: RetirerService(IGestionSkin::IID); break;
        case TServiceFenetres::MonsieurFiche: RetirerService(IMonsieurFiche::IID); break;
        case TServiceFenetres::CacheImages: RetirerService(IGestionCacheImages::IID); break;
    }
}

void TApplicationRazideZeBFenetres::Patienter(const QString& texte, const std::function<void()>& procedure) {
    ::Patienter(texte, procedure);
}

void TApplicationRazideZeBFenetres::EtapeDemarrage(bool& fait) { FPilote.Etape(fait); }

Ref<IFenetresRazide> TApplicationRazideZeBFenetres::CreerFenetres() {
    FFenetresIhm = CreerRef<TFenetresRazideIhm>();
    // Called with the defaults, so the about window opens in its plain layout and its result is
    // dropped.
    FFenetresIhm->AfficherAProposFenetre = [] { AfficherAPropos(); };
    return FFenetresIhm;
}

void TApplicationRazideZeBFenetres::CreerObjetsPrincipaux() {
    TApplicationRazideZeB::CreerObjetsPrincipaux();
    // Both windows need FFenetresIhm from CreerFenetres, and the main window also expects a
    // registered skin manager.
    CreerEcranPrincipal();
    CreerEcranClient();
    // The data server's long answers wait under a wait window.
    if (IVueClientRazide* vue = FModuleClient ? FModuleClient->GetVue() : nullptr)
        vue->SetFabriqueAttenteReponse([] {
            const Ref<IGestionSkin> skin = GetGestionSkin();
            return CreerProgression(skin ? skin->GetSkinData(1) : nullptr, THvMerePatience::kOptionJaugeInfinie,
                                    HvPatience_RS_TraitementEnCours.Texte());
        });
}

void TApplicationRazideZeBFenetres::CreerEcranPrincipal() {
    const Ref<IGestionSkin> skin = GetGestionSkin();
    TMulticastEventsManager* evenements = &GestionnaireEvenements();
    QWidget* fiche = skin->CreerFiche(
        [evenements](QWidget* proprietaire) { return new TEcranPrincipalRazide(proprietaire, evenements); }, nullptr, 0);
    auto* ecran = static_cast<TEcranPrincipalRazide*>(fiche);
    FEcranPrincipal = ecran;
    ecran->SetPersonnalisation(GetPersonnalisationRazide());
    ecran->SetServeur(Ref<IVueServeurRazide>(&FModuleServeur->Vue()));
    ecran->AbonnerServeur(true);
    // LibererEcranPrincipal removes this with the same window and method pair before the window is
    // deleted.
    GestionnaireEvenements().Event<TInfosServeurDonneeChangeEvent>().Add(
        TInfosServeurDonneeChangeEvent(ecran, &TEcranPrincipalRazide::SurInfosServeurDonneeChange));
    // Each page key maps to a factory taking the parent and the shared panel context.
    ecran->SetFabriquePanneau(PP_UtilisateursConnectes, [](QWidget* parent, const TContextePanneau& contexte) {
        return new TFrameUtilisateursConnectesServeur(parent, contexte);
    });
    ecran->SetFabriquePanneau(PP_ParametresConnexion, [](QWidget* parent, const TContextePanneau& contexte) {
        return new TFicheParametresConnexion(parent, contexte);
    });
    ecran->SetFabriquePanneau(PP_ParametresSecurite, [](QWidget* parent, const TContextePanneau& contexte) {
        return new TFicheParametreSecuriteClientServeur(parent, contexte);
    });
    ecran->SetTitre(ApplicationRazideZeB_RS_Razide.Texte() + u' ' + GetCodeProduit());
    ecran->SetImage(ChargerImageRessource(TClasseGraphique::Jpeg, QStringLiteral("AccueilZEBRazide")).Image());
    FFenetresIhm->SetFenetre(FR_Principale, ecran);
}

void TApplicationRazideZeBFenetres::CreerEcranClient() {
    TServicesEcranClient services;
    services.Terminer = [this] { Terminer(); };
    // A parentless window; its Terminer service ends the application itself.
    auto* ecran = new TEcranClient(nullptr, std::move(services));
    FEcranClient = ecran;
    ecran->SetGestionClient(FModuleClient.get());
    FFenetresIhm->SetFenetre(FR_Client, ecran);
}

void TApplicationRazideZeBFenetres::LibererEcranClient() {
    // The QPointer reads null once the window is gone or was never made, and nothing is done then.
    auto* ecran = static_cast<TEcranClient*>(FEcranClient.data());
    if (!ecran) return;
    // Unhooked from the window interface and the client module first, so neither keeps a pointer
    // to the deleted window.
    FFenetresIhm->SetFenetre(FR_Client, nullptr);
    ecran->SetGestionClient(nullptr);
    delete ecran;
}

void TApplicationRazideZeBFenetres::LibererEcranPrincipal() {
    TEcranPrincipalRazide* ecran = EcranPrincipal();
    if (!ecran) return;
    FFenetresIhm->SetFenetre(FR_Principale, nullptr);
    // Teardown undoes CreerEcranPrincipal in turn: interface slot cleared, event handler removed,
    // server subscription dropped, then delete.
    GestionnaireEvenements().Event<TInfosServeurDonneeChangeEvent>().Remove(
        TInfosServeurDonneeChangeEvent(ecran, &TEcranPrincipalRazide::SurInfosServeurDonneeChange));
    ecran->AbonnerServeur(false);
    delete ecran;
}

void TApplicationRazideZeBFenetres::LibererObjetsPrincipaux() {
    // The wait-window factory goes first, so no long answer builds a window once the screens are
    // gone.
    if (IVueClientRazide* vue = FModuleClient ? FModuleClient->GetVue() : nullptr) vue->SetFabriqueAttenteReponse({});
    // The windows go before the halves they show.
    LibererEcranClient();
    LibererEcranPrincipal();
    TApplicationRazideZeB::LibererObjetsPrincipaux();
}

TApplicationOrvo* CreerInstanceApplicationFenetres() {
    return TApplicationOrvo::DeclarerInstance(Possede<TApplicationOrvo>(Creer<TApplicationRazideZeBFenetres>()));
}
