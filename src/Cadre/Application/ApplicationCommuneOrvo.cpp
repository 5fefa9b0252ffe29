/*
 * Adds a shared application layer over TApplicationDBOrvo: on the first Initialiser it registers a
 * TGestionnaireInterlocuteurs extension when no IGestionnaireInterlocuteurs service exists, and on
 * the last Finaliser it removes that extension and the IModeCommit one. Its command line
 * recognises three service actions. The service identity is reset, filled by
 * DefinirIdentiteService and then overridden by options. Leftover parameters are forwarded to the
 * service, and the action runs only for root. Option errors are raised as Exception, reported, and
 * turned into kSortieEchec.
 */
#include "Cadre/Application/ApplicationCommuneOrvo.h"

#include "Cadre/Application/Signalement.h"
#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/ServiceSystemd/ServiceControlManager.h"
#include "Cadre/ServiceSystemd/ServiceNTOrvo.h"
#include "Cadre/ServiceSystemd/UniteSystemd.h"
#include "Cadre/Utilitaires/AffichageResultat.h"
#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"
#include "Donnees/NetBase/ModeCommit.h"
#include "Objets/Serialisation/Resultat.h"
#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

#include <unistd.h>

namespace {

enum class TActionService { Aucune, Installer, Desinstaller, DesinstallerSelonCritere };

const QString kInstaller = QStringLiteral("InstallerServiceNT");
const QString kDesinstaller = QStringLiteral("DesinstallerServiceNT");
const QString kDesinstallerTous = QStringLiteral("DesinstallerServicesNTOrvo");
const QString kIdentifiant = QStringLiteral("Identifiant");
const QString kTitre = QStringLiteral("Titre");
const QString kDescriptif = QStringLiteral("Descriptif");
const QString kGroupe = QStringLiteral("Groupe");
const QString kNomApplication = QStringLiteral("NomApplication");
const QString kCritere = QStringLiteral("Critere");

// True whenever the option is given, even with an empty value; the value itself is thrown away.
bool Present(const QString& option) {
    QString valeur;
    return TCmdLine::ValeurParam(option, valeur);
}

// The option's value when it is given; otherwise raises when required.
// An option's value is shown and written into the unit: no control character.
bool Lire(const QString& option, bool requis, QString& valeur) {
    if (TCmdLine::ValeurParam(option, valeur)) {
        RefuserControles(valeur, option);
        return true;
    }
    // An absent option throws here when required, so false is only ever returned for an optional
    // option.
    ExigerParametre(requis, option);
    return false;
}

// Every other parameter, each after a blank and quoted for the service's
// command line.
QString ParametresSupplementaires() {
    const QStringList seuls{kInstaller, kDesinstaller};
    const QStringList avecValeur{kIdentifiant, kTitre, kDescriptif, kGroupe, kNomApplication, kCritere};
    QString parametres;
    const qint32 nombre = TCmdLine::ParamCount();
    // Parameters are numbered from 1. A flag from seuls is dropped alone; an option from
    // avecValeur also drops the parameter after it, its value. With "Titre X foo", only " foo",
    // quoted, is forwarded.
    for (qint32 i = 1; i <= nombre; ++i) {
        const auto est = [i](const QStringList& options) {
            return std::any_of(options.begin(), options.end(),
                               [i](const QString& option) { return TCmdLine::IemeParametreEst(i, option); });
        };
        if (est(seuls)) continue;
        if (est(avecValeur)) {
            ++i;
            continue;
        }
        parametres += u' ' + GuillemetsSystemd(TCmdLine::ParamStr(i));
    }
    return parametres;
}

}  // namespace

// Nothing happens when the parameter is optional.
void ExigerParametre(bool requis, const QString& nom) {
    if (requis) throw Exception(Format(ApplicationCommuneOrvo_RS_ParametreManquant_S.Texte(), {nom}));
}

TApplicationCommuneOrvo& GetApplicationCommuneOrvo() {
    auto* commune = dynamic_cast<TApplicationCommuneOrvo*>(&GetApplicationOrvo());
    // Raised when the running application object is not a TApplicationCommuneOrvo.
    if (!commune) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    return *commune;
}

// Like the base's, the work is done by the first Initialiser and the last
// Finaliser only.
void TApplicationCommuneOrvo::Initialiser() {
    TApplicationDBOrvo::Initialiser();
    // The base call runs first, so the counter already includes this call; nested calls return
    // here without registering a second extension.
    if (CompteurInitialisation() != 1) return;
    // The platform's version check always passes on Linux.
    if (!GetService<IGestionnaireInterlocuteurs>())
        TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireInterlocuteurs::IID,
                                                           CreerRef<TGestionnaireInterlocuteurs>().get());
}

void TApplicationCommuneOrvo::LancerApplication() {
    TApplicationDBOrvo::LancerApplication();
    EnregistrerModeCommitApplication();
}

void TApplicationCommuneOrvo::Finaliser() {
    // Checked before the base Finaliser, so the extensions are removed only on the outermost call.
    if (CompteurInitialisation() == 1) {
        TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
        TSingletonDictionnaireExtensions::SupprimerExtension(IModeCommit::IID);
    }
    TApplicationDBOrvo::Finaliser();
}

// Administrator means effective user id 0.
bool TApplicationCommuneOrvo::EstAdministrateur() const { return ::geteuid() == 0; }

bool TApplicationCommuneOrvo::ExigerAdministrateur() {
    if (EstAdministrateur()) return true;
    // A refusal is reported and sets kSortieEchec; callers only need to stop on false.
    Signaler({}, ApplicationCommuneOrvo_RS_DroitsAdministrateur.Texte(), true);
    SetCodeSortie(kSortieEchec);
    return false;
}

void TApplicationCommuneOrvo::InstallerServiceNT() {
    if (ExigerAdministrateur()) TApplicationDBOrvo::InstallerServiceNT();
}

void TApplicationCommuneOrvo::DesinstallerServiceNT() {
    if (ExigerAdministrateur()) TApplicationDBOrvo::DesinstallerServiceNT();
}

// Carries no administrator check of its own; TraiterLigneDeCommande checks before calling it.
void TApplicationCommuneOrvo::DesinstallerServicesNTSelonCritere(const QString& critere) {
    QString rapport;
    TServiceControlManager::DesinstallerServicesOrvo(critere, rapport);
    if (!rapport.isEmpty()) Signaler({}, rapport, false);
}

void TApplicationCommuneOrvo::SurErreurVerification(IErreur* erreur) {
    AfficherCompteRendu(ApplicationCommuneOrvo_RS_ErreurBaseDeDonnees.Texte(), TexteResultat(erreur));
}

bool TApplicationCommuneOrvo::TraiterLigneDeCommande() {
    // When the base handled the command line, none of the service options are looked at.
    if (TApplicationDBOrvo::TraiterLigneDeCommande()) return true;
    TActionService action = TActionService::Aucune;
    if (Present(kInstaller)) action = TActionService::Installer;
    if (Present(kDesinstaller)) action = TActionService::Desinstaller;
    // Later checks overwrite earlier ones: with both InstallerServiceNT and
    // DesinstallerServicesNTOrvo given, uninstall by criterion wins.
    if (Present(kDesinstallerTous)) action = TActionService::DesinstallerSelonCritere;
    if (action == TActionService::Aucune) return false;

    const bool installer = action == TActionService::Installer;
    const bool unService = installer || action == TActionService::Desinstaller;
    try {
        // The application's own identity first: what it gives is required
        // no more, and the options override it.
        TServiceNTOrvo& service = TServiceNTOrvo::Instance();
        // Every identity field, the secret included, is emptied, so only what
        // DefinirIdentiteService and the options set below is used.
        for (const auto effacer : {&TServiceNTOrvo::SetIdentifiant, &TServiceNTOrvo::SetTitre,
                                   &TServiceNTOrvo::SetDescription, &TServiceNTOrvo::SetGroupe,
                                   &TServiceNTOrvo::SetSecret})
            (service.*effacer)({});
        DefinirIdentiteService();
        const bool identite = !service.Identifiant().isEmpty();
        QString valeur;
        // The identifier option is required for a single-service action only when the application
        // gave none.
        if (Lire(kIdentifiant, unService && !identite, valeur)) service.SetIdentifiant(valeur);
        // A title and description are required only to install, and only when the identity left
        // them empty.
        if (Lire(kTitre, installer && service.Titre().isEmpty(), valeur)) service.SetTitre(valeur);
        if (Lire(kDescriptif, installer && service.Description().isEmpty(), valeur)) service.SetDescription(valeur);
        if (Lire(kGroupe, false, valeur)) service.SetGroupe(valeur);
        // The name defaults to a label built from the title, but only when the application gave an
        // identity.
        QString nomApplication = identite ? LibelleApplication(service.Titre()) : QString();
        Lire(kNomApplication, unService && nomApplication.isEmpty(), nomApplication);
        QString critere;
        Lire(kCritere, action == TActionService::DesinstallerSelonCritere, critere);
        QString parametres = ParametresSupplementaires();
        // A completion that fails leaves kSortieEchec and still returns true, so the action is not
        // attempted.
        if (installer && !CompleterParametresService(parametres)) {
            SetCodeSortie(kSortieEchec);
            return true;
        }
        service.SetParametresLigneDeCommande(parametres);

        // All options are read and checked before the root check, so a missing option is reported
        // even without privileges.
        if (!ExigerAdministrateur()) return true;
        bool reussi = true;
        switch (action) {
            case TActionService::Installer:
                reussi = InstallerServiceNTEtSignaler(nomApplication);
                break;
            case TActionService::Desinstaller:
                reussi = DesinstallerServiceNTEtSignaler(nomApplication);
                break;
            case TActionService::DesinstallerSelonCritere:
                // The criterion uninstall reports through its own text and never clears reussi.
                DesinstallerServicesNTSelonCritere(critere);
                break;
            case TActionService::Aucune:
                break;
        }
        if (!reussi) SetCodeSortie(kSortieEchec);
    } catch (const Exception& e) {
        Signaler({}, e.Message(), true);
        SetCodeSortie(kSortieEchec);
    }
    return true;
}
