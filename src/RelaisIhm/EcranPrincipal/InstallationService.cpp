/*
 * Supplies the default service commands and runs installing and removing through them. Each
 * default command fetches the application instance anew at every call, so a missing instance
 * yields false, 0, an empty title or nothing done. TInstallationService reads the service state on
 * construction and again after every command, so Etat reflects the last attempt. A removal is
 * refused while the program runs as the service, and both commands are refused without
 * administrator rights. The message boxes tell the user of each refusal.
 */
#include "RelaisIhm/EcranPrincipal/InstallationService.h"

#include "Cadre/Application/ApplicationCommuneOrvo.h"
#include "Cadre/Application/ApplicationOrvo.h"
#include "Objets/Services/BoitesMessage.h"
#include "Plateforme/Rtl/Format.h"

#include <unistd.h>

namespace {

// Maps a service state to its message: state 4 gives ServiceEtat4_S. A state below 0 or above 7
// gives an empty text, and Supprimer then shows nothing.
QString TexteEtatService(qint32 etat) {
    static const TChaineRessource* const kTextes[] = {
        &EcranPrincipal_RS_ServiceEtat0_S, &EcranPrincipal_RS_ServiceEtat1_S, &EcranPrincipal_RS_ServiceEtat2_S,
        &EcranPrincipal_RS_ServiceEtat3_S, &EcranPrincipal_RS_ServiceEtat4_S, &EcranPrincipal_RS_ServiceEtat5_S,
        &EcranPrincipal_RS_ServiceEtat6_S, &EcranPrincipal_RS_ServiceEtat7_S};
    return etat >= 0 && etat < qint32(std::size(kTextes)) ? kTextes[etat]->Texte() : QString();
}

}  // namespace

TCommandesService TCommandesService::DeLApplication() {
    TCommandesService c;
    // The instance is looked up at each call rather than stored here, so these commands stay
    // usable before or after the application object exists.
    const auto application = [] { return TInstanceApplicationOrvo::Instance(); };
    c.EstService = [application] { return application() && application()->EstLanceCommeServiceNT(); };
    // Administrator here means an effective user id of 0.
    c.EstAdministrateur = [] { return ::geteuid() == 0; };
    // Without an application the state reads 0, the same as no service installed.
    c.Etat = [application] { return application() ? application()->EtatDuServiceNT() : 0; };
    c.Titre = [application] { return application() ? application()->GetTitreServiceNT() : QString(); };
    c.Installer = [application] {
        return application() && application()->InstallerServiceNTEtSignaler(LibelleApplication({}));
    };
    c.Desinstaller = [application] {
        return application() && application()->DesinstallerServiceNTEtSignaler(LibelleApplication({}));
    };
    c.Terminer = [application] {
        if (application()) application()->Terminer();
    };
    return c;
}

// The state is read once here, before any command runs.
TInstallationService::TInstallationService(TCommandesService commandes) : FCommandes(std::move(commandes)) {
    RelireEtat();
}

void TInstallationService::RelireEtat() { FEtatService = FCommandes.Etat ? FCommandes.Etat() : 0; }

void TInstallationService::Installer() {
    // A command set without EstAdministrateur skips the rights check entirely.
    if (FCommandes.EstAdministrateur && !FCommandes.EstAdministrateur()) {
        AfficherMessage(ApplicationCommuneOrvo_RS_DroitsAdministrateur.Texte(), {}, BM_Information, kBoutonFermer);
    } else if (FCommandes.Installer) {
        // The result of Installer is not used here; the state re-read below is what changes.
        FCommandes.Installer();
    }
    RelireEtat();
}

void TInstallationService::Supprimer() {
    // Running as the service is checked before the rights, so a root service process still gets
    // the run-from-shortcut message.
    if (EstService()) {
        AfficherMessage(Format(EcranPrincipal_RS_CommandeHorsService_S.Texte(),
                               {LibelleApplication(EcranPrincipal_RS_Libelle.Texte())}),
                        {}, BM_Information, kBoutonFermer);
    } else if (FCommandes.EstAdministrateur && !FCommandes.EstAdministrateur()) {
        AfficherMessage(ApplicationCommuneOrvo_RS_DroitsAdministrateur.Texte(), {}, BM_Information, kBoutonFermer);
    } else if (FCommandes.Desinstaller && FCommandes.Desinstaller()) {
        // Only a removal that was done is reported, from the state that follows.
        RelireEtat();
        // The title fills the state message's %s; no title gives an empty text in its place.
        const QString titre = FCommandes.Titre ? FCommandes.Titre() : QString();
        const QString texte = TexteEtatService(FEtatService);
        if (!texte.isEmpty()) AfficherMessage(Format(texte, {titre}), {}, BM_Information, kBoutonFermer);
    }
    // Also re-reads the state after a refusal or a failed removal. On success it repeats the read
    // just done.
    RelireEtat();
}

void TInstallationService::Terminer() {
    if (FCommandes.Terminer) FCommandes.Terminer();
}
