/*
 * Gives the product's part of the start-up: the window title from the application information, the
 * about window through the driven windows, the client settings passed to the shared load and save,
 * and the version check. The check compares the relay's version with the server's. Any difference
 * answers false, and when its reason is not empty that reason goes into a self-closing box under
 * both versions. When the relay is the older, ServeurPlusRecent first runs the update function,
 * which the constructor fills with the update service's call when none is given.
 */
#include "Relais/Demarrage/PersonnalisationRazideZeB.h"

#include "Cadre/Application/ApplicationOrvo.h"
#include "Cadre/MiseAJour/MajAutomatique.h"
#include "Objets/Services/BoitesMessage.h"
#include "Relais/Identite/InformationApplicationZEB.h"
#include "Relais/ServeursIP/ParametresClient.h"

namespace {

constexpr int kNumerosTitreVersion = 4;

}  // namespace

TPersonnalisationRazideZeB::TPersonnalisationRazideZeB(TServicesDemarrage services, TMiseAJourAutomatique miseAJour)
    : TPersonnalisationRazide(std::move(services)), FMiseAJour(std::move(miseAJour)) {
    // The default reads ModeService() at each call, not at construction, so the mode in force when
    // a mismatch is seen decides.
    if (!FMiseAJour)
        FMiseAJour = [this](const TypeVersion& versionServeur) {
            return TMajLogicielSW::MAJAuto(true, true, versionServeur, MajOR_VersionExacte, ModeService());
        };
}

void TPersonnalisationRazideZeB::AfficherAPropos() { Fenetres()->AfficherAPropos(); }

QString TPersonnalisationRazideZeB::GetTitreFenetre() {
    const Ref<IInformationApplicationZEB> information = GetInformationApplicationZEB();
    // No application information gives an empty title.
    return information ? information->TitreApplication(true, kNumerosTitreVersion) : QString();
}

void TPersonnalisationRazideZeB::ChargerParametresConnexion(IGestionClient* gestionClient) {
    ChargerParametresClient(gestionClient);
}

void TPersonnalisationRazideZeB::SauverParametresConnexion(IGestionClient* gestionClient) {
    SauverParametresClient(gestionClient);
}

QString TPersonnalisationRazideZeB::ServeurPlusRecent(const TypeVersion& versionServeur, bool& miseAJourEnCours) {
    TApplicationOrvo* application = Application();
    // A copy run from a remote disk never tries the update, and it returns its reason even while
    // an update runs.
    if (application && application->EstSurDisqueDistant())
        return PersonnalisationRazideZeB_RS_MiseAJourDepuisRaccourci.Texte();
    // A mismatch seen again while the update runs shows nothing.
    if (miseAJourEnCours) return {};
    // Sets the caller's flag for the update's duration and clears it on leaving the block, a
    // thrown exception included, so a check that comes in meanwhile takes the early return above.
    struct TDrapeau {
        bool& Valeur;
        explicit TDrapeau(bool& valeur) : Valeur(valeur) { Valeur = true; }
        ~TDrapeau() { Valeur = false; }
    };
    bool lancee = false;
    {
        const TDrapeau enCours(miseAJourEnCours);
        lancee = FMiseAJour(versionServeur);
    }
    if (!lancee) return PersonnalisationRazideZeB_RS_VersionInferieure.Texte();
    // An installer was started: the application ends and the empty reason shows nothing; without
    // an application the reason is empty as well.
    if (application) application->Terminer();
    return {};
}

bool TPersonnalisationRazideZeB::VerifierVersionServeur(const TypeVersion& versionServeur, bool& miseAJourEnCours) {
    const Ref<IInformationApplication> information = GetInformationApplication();
    if (!information) return false;
    const TypeVersion versionRazide = information->GetVersion();
    const int comparaison = TypeVersion::Comparer(versionRazide, versionServeur);
    if (comparaison == 0) return true;
    const QString raison = comparaison < 0 ? ServeurPlusRecent(versionServeur, miseAJourEnCours)
                                           : PersonnalisationRazideZeB_RS_VersionSuperieure.Texte();
    if (!raison.isEmpty()) {
        const QString texte = PersonnalisationRazideZeB_RS_VersionRazide.Texte() + u' ' +
                              information->TitreVersion(versionRazide, kNumerosTitreVersion, {}) +
                              QStringLiteral("\r\n") + PersonnalisationRazideZeB_RS_VersionServeur.Texte() + u' ' +
                              information->TitreVersion(versionServeur, kNumerosTitreVersion, {});
        AfficherMessageAvecDelai(texte, raison, kDelaiMessageVersionMs, BM_Information, kBoutonFermer, true);
    }
    return false;
}
