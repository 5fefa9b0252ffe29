/*
 * Runs the application object's life. A single instance is kept in a file-wide owner, and Executer
 * drives the run: command line, Initialiser, LancerApplication, the message loop, then Finaliser.
 * Initialiser and Finaliser share a counter, so only the outermost pair does the work. Between
 * them the platform's idle pass is chained in front of the application's own handler, and every
 * failure path sets the exit status and journals. The service accessors forward to the service
 * shell's single instance, and the folders are built from a base path, the program name, the major
 * version and the class name.
 */
#include "Cadre/Application/ApplicationOrvo.h"

#include "Cadre/Application/Signalement.h"
#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/ServiceSystemd/ServiceControlManager.h"
#include "Cadre/ServiceSystemd/ServiceNTOrvo.h"
#include "Cadre/Utilitaires/GestionnaireAssertions.h"
#include "Cadre/Utilitaires/Programme.h"
#include "Cadre/Traduction/DictionnaireTraductions.h"
#include "Objets/Outils/Disques.h"
#include "Objets/Outils/RepertoireApplication.h"
#include "Objets/Services/InformationApplication.h"
#include "Objets/Services/JournauxEvenements.h"
#include "Objets/Services/ServicesApplication.h"
#include "Plateforme/JournalSysteme/JournalSysteme.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Holds the one declared application; it is empty until Declarer runs.
Possede<TApplicationOrvo> gInstance;

// Drops the last extension: "serveur.bin" gives "serveur". A name whose only dot is its first
// character, such as ".orvo", stays whole because the dot must lie beyond position zero.
QString SansExtension(const QString& nom) {
    const qsizetype point = nom.lastIndexOf(u'.');
    return point > 0 ? nom.left(point) : nom;
}

}  // namespace

QString LibelleApplication(const QString& defaut) {
    const Ref<IInformationApplication> information = GetInformationApplication();
    return information ? information->GetLibelle() : defaut;
}

// Instance registry ----------------------------------------------------------

TApplicationOrvo* TInstanceApplicationOrvo::Instance() { return gInstance.get(); }

void TInstanceApplicationOrvo::Declarer(Possede<TApplicationOrvo> application) {
    // A second or empty declaration changes nothing, so the first object stays registered.
    if (gInstance || !application) return;
    gInstance = std::move(application);
    // Liberer is handed to the finalisable classes, which release the object at the end of the
    // program.
    TClasseFinalisable::Enregistrer(&Liberer);
}

// The object is moved out of gInstance into a local and destroyed when that local goes out of
// scope.
void TInstanceApplicationOrvo::Liberer() { Possede<TApplicationOrvo> ancien = std::move(gInstance); }

TApplicationOrvo& GetApplicationOrvo() {
    TApplicationOrvo* application = TInstanceApplicationOrvo::Instance();
    if (!application) throw Exception(ApplicationOrvo_RS_ApplicationNonInitialisee.Texte());
    return *application;
}

// Answers the registered instance, which is the one passed in only when none was declared before.
TApplicationOrvo* TApplicationOrvo::DeclarerInstance(Possede<TApplicationOrvo> application) {
    TInstanceApplicationOrvo::Declarer(std::move(application));
    return TInstanceApplicationOrvo::Instance();
}

// Construction ---------------------------------------------------------------

TApplicationOrvo::TApplicationOrvo()
    : TObjetInterfacable(false),
      FPlateforme(std::make_unique<TApplicationPlateforme>()),
      FNomApplication(SansExtension(QFileInfo(TCmdLine::ParamStr(0)).fileName())),
      FEstSurDisqueDistant(THvPartition::EstDisqueDistant(RepertoireApplication())) {}

TApplicationOrvo::~TApplicationOrvo() = default;

// DefinirIdentiteService is virtual, so it is called here, after construction, where a derived
// override is reached, rather than from the constructor.
void TApplicationOrvo::AfterConstruction() {
    TObjetInterfacable::AfterConstruction();
    DefinirIdentiteService();
}

// Life cycle -----------------------------------------------------------------

int TApplicationOrvo::Executer() {
    // Reset at each run; only the failure paths set it to kSortieEchec.
    FCodeSortie = kSortieNormale;
    try {
        // A handled command line, such as installing or removing the service, stops before
        // Initialiser, so Finaliser is not called either.
        if (TraiterLigneDeCommande()) return FCodeSortie;
        try {
            try {
                Initialiser();
                LancerApplication();
            } catch (const EAbort& e) {
                // An abort is not shown, only journalled as a failed start; the other exception
                // kinds are shown first and then journalled.
                EchecDemarrage(e.Message());
            } catch (const Exception& e) {
                AfficherErreur({}, e.Message());
                EchecDemarrage(e.Message());
            } catch (const std::exception& e) {
                AfficherErreur({}, QString::fromLocal8Bit(e.what()));
                EchecDemarrage(QString::fromLocal8Bit(e.what()));
            }
            // Runs even after a failed start. The terminate request is already set, so
            // HandleMessage only drains pending events without waiting, and the do-while stops
            // after that single pass.
            BoucleDeMessages();
        } catch (...) {
            // Finaliser runs once Initialiser has been entered, whatever happened.
            const std::exception_ptr exception = std::current_exception();
            try {
                Finaliser();
            } catch (...) {
            }
            // The exception that left the loop goes on, not one raised by Finaliser.
            std::rethrow_exception(exception);
        }
        // Reached only when the loop returned normally; the raising path called Finaliser itself
        // just above.
        Finaliser();
    } catch (...) {
        // Anything that escapes here ends the run as a failed start with a non-zero status. This
        // covers the command line, the loop or Finaliser.
        EchecDemarrage(MessageDException(std::current_exception()));
    }
    return FCodeSortie;
}

void TApplicationOrvo::Initialiser() {
    // Nested calls only count. Example: Initialiser twice, then Finaliser twice; the work runs on
    // the first Initialiser and is undone on the second Finaliser.
    if (++FCompteurInitialisation != 1) return;
    InstallerGestionnaireAssertions();
    // The handler already in place is kept and called first by SurIdleApplication, so this one is
    // chained rather than replacing it.
    FIdlePrecedent = FPlateforme->OnIdle;
    FPlateforme->OnIdle = TIdleEvent(this, &TApplicationOrvo::SurIdleApplication);
    // Exceptions from idle passes reach GererException, which shows them without ending the loop.
    FPlateforme->OnException = [this](std::exception_ptr exception) { GererException(exception); };
    // The service manager's stop request ends the loop as the service stop does.
    TServiceNTOrvo::Instance().Demarrer([this] { Terminer(); });
    // Runs last. If it raises, Executer treats the run as a failed start, and Finaliser still runs
    // because the counter is already at one.
    VerifierInstallation();
}

void TApplicationOrvo::VerifierInstallation() { VerifierModuleDeRessources(); }

void TApplicationOrvo::Finaliser() {
    // Example: at 2 the call only lowers the counter to 1; at 1 it falls to 0 and the cleanup
    // runs; at 0 it becomes -1 and nothing else happens.
    const bool dernier = FCompteurInitialisation == 1;
    --FCompteurInitialisation;
    if (!dernier) return;
    // Each step runs whatever the one before raised; the first exception goes on.
    std::exception_ptr premiere;
    const auto etape = [&premiere](auto&& action) {
        try {
            action();
        } catch (...) {
            if (!premiere) premiere = std::current_exception();
        }
    };
    // Closing listeners are told before the service shell stops, while the shell still runs.
    etape([this] { EvenementFermeture().Invoquer(); });
    etape([] { TServiceNTOrvo::Instance().Arreter(); });
    etape([] { TServiceNTOrvo::Instance().SetDescription({}); });
    // The platform's handlers are cleared only after the steps, so the platform no longer calls
    // into this object once Finaliser is done.
    FPlateforme->OnIdle = {};
    FPlateforme->OnException = {};
    FIdlePrecedent = {};
    DesinstallerGestionnaireAssertions();
    if (premiere) std::rethrow_exception(premiere);
}

void TApplicationOrvo::SurIdleApplication(bool& termine) {
    // With idle off, the whole pass is skipped, including the handler that was in place before
    // Initialiser.
    if (!FIdle) return;
    FIdlePrecedent(termine);
    FSurIdle(termine);
    TServicesApplication::Invoquer(TServicesApplication::S_OnIdle);
}

void TApplicationOrvo::BoucleDeMessages() {
    // Running is true while the loop runs and is reset by the destructor on any exit, an exception
    // after the loop included.
    struct TMarqueEnCours {
        TApplicationPlateforme& Plateforme;
        explicit TMarqueEnCours(TApplicationPlateforme& p) : Plateforme(p) { Plateforme.Running = true; }
        ~TMarqueEnCours() { Plateforme.Running = false; }
    } marque(*FPlateforme);
    bool premierePasse = true;
    // The do-while always makes at least one pass, even when termination was asked before the
    // loop.
    do {
        try {
            TServicesApplication::Invoquer(TServicesApplication::S_Defaut);
            FPlateforme->HandleMessage();
            if (premierePasse) {
                premierePasse = false;
                // The first-message listeners are told once. If the first pass raised before this
                // point, they are told after the next pass that gets here.
                FPremierMessage.Invoquer(this);
            }
        } catch (...) {
            // Exceptions from a pass are shown, and the loop goes on.
            GererException(std::current_exception());
        }
    } while (!FPlateforme->Terminated());
    TServicesApplication::Invoquer(TServicesApplication::S_Defaut);
    TServicesApplication::Arreter();
}

void TApplicationOrvo::GererException(std::exception_ptr exception) {
    try {
        // Rethrowing is how the exception's type is tested. An abort is dropped silently, anything
        // else is shown, and a failing display is swallowed, so nothing leaves this handler.
        std::rethrow_exception(exception);
    } catch (const EAbort&) {
    } catch (...) {
        try {
            AfficherErreur({}, MessageDException(std::current_exception()));
        } catch (...) {
        }
    }
}

void TApplicationOrvo::EchecDemarrage(const QString& raison) {
    TerminerEnEchec(ApplicationOrvo_RS_EchecDemarrage.Texte(), raison);
}

void TApplicationOrvo::TerminerEnEchec(const QString& titre, const QString& raison) {
    // The failing status and the terminate request are set before the journal entry is written.
    FCodeSortie = kSortieEchec;
    FPlateforme->Terminate();
    JournaliserEchec(titre, raison);
}

// Displays --------------------------------------------------------------------

void TApplicationOrvo::AfficherErreur(const QString& titre, const QString& message) { Signaler(titre, message, true); }

void TApplicationOrvo::AfficherCompteRendu(const QString& titre, const QString& message) {
    Signaler(titre, message, false);
}

// Service ----------------------------------------------------------------------

QString TApplicationOrvo::GetIdentifiantServiceNT() const { return TServiceNTOrvo::Instance().Identifiant(); }
void TApplicationOrvo::SetIdentifiantServiceNT(const QString& valeur) { TServiceNTOrvo::Instance().SetIdentifiant(valeur); }
QString TApplicationOrvo::GetTitreServiceNT() const { return TServiceNTOrvo::Instance().Titre(); }
void TApplicationOrvo::SetTitreServiceNT(const QString& valeur) { TServiceNTOrvo::Instance().SetTitre(valeur); }
QString TApplicationOrvo::GetDescriptionServiceNT() const { return TServiceNTOrvo::Instance().Description(); }
void TApplicationOrvo::SetDescriptionServiceNT(const QString& valeur) { TServiceNTOrvo::Instance().SetDescription(valeur); }
QString TApplicationOrvo::GetParametresServiceNT() const { return TServiceNTOrvo::Instance().ParametresLigneDeCommande(); }
void TApplicationOrvo::SetParametresServiceNT(const QString& valeur) {
    TServiceNTOrvo::Instance().SetParametresLigneDeCommande(valeur);
}
QString TApplicationOrvo::GetSecretServiceNT() const { return TServiceNTOrvo::Instance().Secret(); }
void TApplicationOrvo::SetSecretServiceNT(const QString& valeur) { TServiceNTOrvo::Instance().SetSecret(valeur); }
QString TApplicationOrvo::GetGroupeServiceNT() const { return TServiceNTOrvo::Instance().NomGroupe(); }
void TApplicationOrvo::SetGroupeServiceNT(const QString& valeur) { TServiceNTOrvo::Instance().SetGroupe(valeur); }
bool TApplicationOrvo::EstLanceCommeServiceNT() const { return TServiceNTOrvo::Instance().EstLance(); }

bool TApplicationOrvo::ServiceNTEstInstalle() const {
    // Looked up by the identifier the service shell holds at the moment of the call.
    return TServiceControlManager::ServiceNTEstInstalle(GetIdentifiantServiceNT());
}

qint32 TApplicationOrvo::EtatDuServiceNT() const {
    return TServiceControlManager::EtatDuServiceNT(GetIdentifiantServiceNT());
}

// The label shown is the registered identity's label, else the program name without its extension.
void TApplicationOrvo::InstallerServiceNT() { InstallerServiceNTEtSignaler(LibelleApplication(FNomApplication)); }

void TApplicationOrvo::DesinstallerServiceNT() { DesinstallerServiceNTEtSignaler(LibelleApplication(FNomApplication)); }

bool TApplicationOrvo::InstallerServiceNTEtSignaler(const QString& libelle) {
    QString erreur;
    // The installer may fill erreur; an empty one is replaced by the generic services-unavailable
    // message.
    const bool installe = TServiceControlManager::InstallerServiceNT(TServiceNTOrvo::Instance(), &erreur);
    if (installe)
        Signaler({}, Format(ServiceControlManager_RS_ServiceNTInstalle_S.Texte(), {libelle}), false);
    else
        Signaler({}, erreur.isEmpty() ? ServiceControlManager_RS_ErreurServicesNTIndisponibles.Texte() : erreur, true);
    return installe;
}

bool TApplicationOrvo::DesinstallerServiceNTEtSignaler(const QString& libelle) {
    // Removal brings back no detail, so a failure shows the generic message.
    const bool desinstalle = TServiceControlManager::DesinstallerServiceNT(GetIdentifiantServiceNT());
    if (desinstalle)
        Signaler({}, Format(ServiceControlManager_RS_ServiceNTDesinstalle_S.Texte(), {libelle}), false);
    else
        Signaler({}, ServiceControlManager_RS_ErreurServicesNTIndisponibles.Texte(), true);
    return desinstalle;
}

// Folders ----------------------------------------------------------------------

QString TApplicationOrvo::Dossier(const QString& base) const {
    // Example: base "/home/u/.local/share", program "serveur", version 3.1, class TServeur gives
    // "/home/u/.local/share/Halvorne/serveur-3-TServeur/".
    QString dossier = QDir(base).filePath(QStringLiteral("Halvorne"));
    // mkdir also fails when the folder exists, so only a path that is still not a folder falls
    // back to the program folder.
    if (!QDir().mkdir(dossier) && !QFileInfo(dossier).isDir()) return RepertoireApplication();
    const Ref<IInformationApplication> information = GetInformationApplication();
    const QString majeure =
        information && !information->GetVersion().Numeros.isEmpty() ? QString::number(information->GetVersion().Numero(0)) : QStringLiteral("0");
    dossier += u'/' + FNomApplication + u'-' + majeure + u'-' + ClassName();
    QDir().mkdir(dossier);
    return dossier + u'/';
}

QString TApplicationOrvo::DossierDonnees() const {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or empty XDG_DATA_HOME falls back to HOME plus ".local/share"; with neither set,
    // the program folder is answered.
    if (base.isEmpty()) {
        const QString maison = qEnvironmentVariable("HOME");
        if (maison.isEmpty()) return RepertoireApplication();
        base = QDir(maison).filePath(QStringLiteral(".local/share"));
    }
    // mkpath creates the base with any missing parents, since Dossier's mkdir creates only one
    // level.
    QDir().mkpath(base);
    return Dossier(base);
}

// QDir::tempPath takes TMPDIR when it is set.
QString TApplicationOrvo::DossierTemporaire() const { return Dossier(QDir::tempPath()); }
