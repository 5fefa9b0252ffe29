/*
 * Specialises the shared relay for the ZEB product. The constructor registers the application's
 * identity for the object's life. Initialiser then adds the user base, the connected user, the
 * administrator's authentication and the start-up service with its windows, and Finaliser removes
 * them before the base finalisation. CreerObjetsPrincipaux sets the server's ports, builds the
 * client module and points FClient into it, while LibererObjetsPrincipaux stops the links and
 * forgets the client before releasing it. When installed as a service, the data server's address
 * and port become the service's parameters and an enciphered password its secret.
 */
#include "Relais/ApplicationRazide/ApplicationRazideZeB.h"

#include "Cadre/Application/Signalement.h"
#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Communication/CryptageInternet/CryptageInternet.h"
#include "Communication/Razide/ClientRazide.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Relais/BaseUtilisateurs/GestionBaseUtilisateurs.h"
#include "Relais/BaseUtilisateurs/InstanciateurBaseUTIRazide.h"
#include "Relais/Connexion/InformationsConnexion.h"
#include "Plateforme/Rtl/Chaines.h"
#include "Relais/Demarrage/FenetresTerminal.h"
#include "Relais/Demarrage/PersonnalisationRazideZeB.h"
#include "Relais/Identite/IdentiteService.h"
#include "Relais/Identite/InformationApplicationZEB.h"
#include "Relais/ModuleClient/ModuleClientRazide.h"
#include "Relais/ModuleServeur/ModuleServeurRazide.h"
#include "Relais/UtilisateurConnecte/GestionUtilisateurConnecte.h"
#include "Relais/Verrouillage/AuthentificationZEB.h"
#include "Relais/Verrouillage/VerificationMDP.h"

TApplicationRazideZeB::TApplicationRazideZeB() {
    // With the default resource text the label reads "Razide ZEB".
    const QString libelle = ApplicationRazideZeB_RS_Razide.Texte() + u' ' + GetCodeProduit();
    const Ref<TInformationApplicationZEB> information =
        CreerRef<TInformationApplicationZEB>(GetCodeProduit(), libelle, 3, QStringLiteral("RAZIDE"));
    TSingletonDictionnaireExtensions::AjouterExtension({IInformationApplication::IID, IInformationApplicationZEB::IID},
                                                       static_cast<IInformationApplicationZEB*>(information.get()));
}

TApplicationRazideZeB::~TApplicationRazideZeB() { RetirerService(IInformationApplication::IID); }

void TApplicationRazideZeB::DefinirIdentiteService() {
    const Ref<IInformationApplication> information = GetInformationApplication();
    if (!information) return;
    const TIdentiteService identite =
        IdentiteServiceRazide(information->GetLibelle(), information->GetVersion(), DossierProgrammePourService());
    SetIdentifiantServiceNT(identite.Identifiant);
    SetTitreServiceNT(identite.Titre);
    SetDescriptionServiceNT(ApplicationRazideZeB_RS_DescriptionService.Texte());
    // The connection in use, once the client half and the start-up exist.
    const Ref<IInformationsConnexion> connexion = GetInformationsConnexion();
    // Unless the client half, the start-up service and the connection information all exist, the
    // service gets no parameters and no secret.
    if (FClient && GetPersonnalisationRazide() && connexion) {
        const QString motDePasse = MotDePasseCrypteEnChaine(connexion->GetMotDePasseEtendu());
        // Parameters read "ADRESSE PORT" from the client's TCP settings; the password is kept
        // apart as the secret.
        SetParametresServiceNT(FClient->Tcp()->AdresseServeur + u' ' + FClient->Tcp()->PortServeur);
        // Out of the command line: the installer hands it over as a credential.
        SetSecretServiceNT(TCryptageInternet::CryptageStringService(motDePasse, true));
    }
    SetGroupeServiceNT(GetCodeProduit());
}

void TApplicationRazideZeB::Initialiser() {
    // The base registers the settings persistence used by the authentication below; the count
    // check repeats here because the base only returns from its own part.
    TApplicationRazide::Initialiser();
    if (CompteurInitialisation() != 1) return;
    const Ref<TGestionBaseUtilisateurs> base = CreerRef<TGestionBaseUtilisateurs>(
        CreerRef<TInstanciateurBaseUTIRazide>(GetCodeProduit(), 2, 0, &GestionnaireEvenements()), QString());
    // One object under two identifiers; CreerBases runs once it is registered.
    TSingletonDictionnaireExtensions::AjouterExtension({IGestionBaseUtilisateurs::IID, IGestionNetBaseUtilisateurs::IID},
                                                       static_cast<IGestionBaseUtilisateurs*>(base.get()));
    base->CreerBases();
    // GetGestionBaseUtilisateurs reads the service just registered, so the user base must come
    // first.
    EnregistrerService<IGestionUtilisateurConnecte>(
        CreerRef<TGestionUtilisateurConnecte>(GetGestionBaseUtilisateurs()).get());
    EnregistrerService<IAdministrationAuthentification>(
        CreerRef<TAuthentificationZEB>(true, true, GetService<IPersistanceParametresApplicatif>(),
                                       GestionnaireEvenements(), GetGestionBaseUtilisateurs())
            .get());
    TServicesDemarrage services;
    services.Application = this;
    // The base hook AvecFenetres answers false, so the start-up runs headless unless a windowed
    // subclass says otherwise.
    services.SansFenetres = !AvecFenetres();
    const Ref<TPersonnalisationRazideZeB> personnalisation = CreerRef<TPersonnalisationRazideZeB>(services);
    // Kept in FFenetres so Finaliser can tell whether the registered login dialog is theirs.
    FFenetres = CreerFenetres();
    personnalisation->SetFenetres(FFenetres);
    EnregistrerService<IPersonnalisationRazide>(personnalisation.get());
    // The login dialog's window, when the windows have one.
    if (const Ref<IFenetreVerificationMDP> dialogue = Supports<IFenetreVerificationMDP>(FFenetres))
        EnregistrerService<IFenetreVerificationMDP>(dialogue.get());
    EnregistrerServiceFenetres(TServiceFenetres::CacheImages);
}

void TApplicationRazideZeB::Finaliser() {
    if (CompteurInitialisation() == 1) {
        if (const Ref<IPersonnalisationRazide> personnalisation = GetPersonnalisationRazide())
            personnalisation->LibererDialogueConnexion();
        // The login dialog service is removed only when it is the one these windows provide.
        if (FFenetres && Supports<IFenetreVerificationMDP>(FFenetres).get() == GetFenetreVerificationMDP().get())
            RetirerService(IFenetreVerificationMDP::IID);
        FFenetres = nullptr;
        RetirerServiceFenetres(TServiceFenetres::CacheImages);
        // The user base goes under both identifiers it was registered with.
        for (const TGUID& iid : {IPersonnalisationRazide::IID, IAdministrationAuthentification::IID,
                                 IGestionUtilisateurConnecte::IID, IGestionBaseUtilisateurs::IID,
                                 IGestionNetBaseUtilisateurs::IID})
            RetirerService(iid);
    }
    // At the count of 1 the base finalisation then releases the main objects through this class's
    // LibererObjetsPrincipaux.
    TApplicationRazide::Finaliser();
}

bool TApplicationRazideZeB::CompleterParametresService(QString& parametres) {
    // Empty parts are skipped: "ADRESSE  PORT" gives two words, "ADRESSE PORT "SECRET"" three.
    QStringList mots = parametres.split(u' ', Qt::SkipEmptyParts);
    if (mots.size() == 3) {
        // Already enciphered (hexadecimal, quoted as the others): the secret, off the command line.
        SetSecretServiceNT(mots.takeLast().remove(u'"'));
        // The two remaining words are rebuilt with a leading space, giving " ADRESSE PORT".
        parametres = u' ' + mots.join(u' ');
        return true;
    }
    // Any count but two or three is reported and refused.
    if (mots.size() != 2) {
        Signaler({}, ApplicationRazideZeB_RS_ParametresService.Texte(), true);
        return false;
    }
    QString motDePasse;
    // The password is asked on the terminal; a failure there is reported and the parameters
    // refused.
    if (!LireMotDePasseTerminal(QStringLiteral("SPR"), motDePasse)) {
        Signaler({}, ApplicationRazideZeB_RS_MotDePasseNonDonne.Texte(), true);
        return false;
    }
    // As the login dialog sends it.
    SetSecretServiceNT(TCryptageInternet::CryptageStringService(MajusculesParCaractere(motDePasse), true));
    return true;
}

Ref<IFenetresRazide> TApplicationRazideZeB::CreerFenetres() {
    // Terminal windows only for an interactive run with exactly two parameters, the case in which
    // LancerApplication connects at once.
    if (!EstLanceCommeServiceNT() && TCmdLine::ParamCount() == 2) return CreerRef<TFenetresRazideTerminal>();
    return TApplicationRazide::CreerFenetres();
}

void TApplicationRazideZeB::CreerObjetsPrincipaux() {
    TApplicationRazide::CreerObjetsPrincipaux();
    FModuleServeur->SetApplicationEtPorts(GetCodeProduit(), QStringLiteral("55300"), QStringLiteral("49600"), true);
    TEnvironnementModuleClient environnement;
    // Asked at each call, not fixed at construction.
    environnement.EstService = [this] { return EstLanceCommeServiceNT(); };
    FModuleClient.reset(Creer<TModuleClientRazide>(std::move(environnement)));
    FModuleClient->SetGestionnaireEvenements(&GestionnaireEvenements());
    FModuleClient->SetApplicationEtPorts(GetCodeProduit(), QStringLiteral("55200"), QStringLiteral("49500"));
    // FClient points into the client module; OublierClient clears it before that module is reset.
    FClient = &FModuleClient->Client();
    if (const Ref<IPersonnalisationRazide> personnalisation = GetPersonnalisationRazide()) {
        personnalisation->SetGestionClient(FModuleClient.get());
        // The start-up gets the client module before its connection parameters are loaded into it.
        personnalisation->ChargerParametresConnexion(FModuleClient.get());
    }
}

void TApplicationRazideZeB::LibererObjetsPrincipaux() {
    // Links stop while both modules still exist, the client is forgotten, then the client module
    // and finally, in the base, the server module go.
    ArreterLiaisons();
    OublierClient();
    if (const Ref<IPersonnalisationRazide> personnalisation = GetPersonnalisationRazide())
        personnalisation->SetGestionClient(nullptr);
    FModuleClient.reset();
    TApplicationRazide::LibererObjetsPrincipaux();
}

TApplicationOrvo* CreerInstanceApplication() {
    return TApplicationOrvo::DeclarerInstance(Possede<TApplicationOrvo>(Creer<TApplicationRazideZeB>()));
}
