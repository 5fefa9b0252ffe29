/*
 * Checks the administrator against the supervisor record of the user base. LireSuperviseur fetches
 * that record. AuthentifierAdministrateur asks for its password through VerifierMotDePasse and
 * opens the lock when the password matches. MotDePasseAdministrateurSuffisant measures that
 * password against a minimum length.
 */
#include "Relais/Verrouillage/AuthentificationZEB.h"

#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Relais/Verrouillage/VerificationMDP.h"

namespace {

// Tries allowed for the supervisor's password before AuthentifierAdministrateur gives up.
constexpr qint32 kEssaisAdministrateur = 3;
// Compared with LongueurMotDePasse of the stored password, so 7 fails and 8 passes.
constexpr qsizetype kLongueurMotDePasseSuffisante = 8;

}  // namespace

TAuthentificationZEB::TAuthentificationZEB(bool libererAZero, bool surveillance,
                                           Ref<IPersistanceParametresApplicatif> parametres,
                                           TMulticastEventsManager& evenements,
                                           Ref<IGestionBaseUtilisateurs> baseUtilisateurs,
                                           IFabriqueMinuteurs& minuteurs,
                                           TControleurActiviteUtilisateur::TApplicationActive applicationActive)
    : TVerrouillageAdmin(libererAZero, surveillance, std::move(parametres), evenements, minuteurs,
                         std::move(applicationActive)),
      FBaseUtilisateurs(std::move(baseUtilisateurs)) {}

bool TAuthentificationZEB::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IAdministrationAuthentification>(this, iid, obj) ||
           TVerrouillageAdmin::ChercherInterface(iid, obj);
}

bool TAuthentificationZEB::LireSuperviseur(TypeUtilisateur& superviseur) const {
    // A null base reference and a reference without a base both end in false, so nobody
    // authenticates.
    TBaseXiUtilisateurs* base = FBaseUtilisateurs ? FBaseUtilisateurs->BaseUtilisateurs() : nullptr;
    if (!base) return false;
    // Number 0 stands for "no supervisor"; a read that fails also gives false.
    const quint32 numero = base->Utilisateurs().NumeroSPR();
    return numero != 0 && base->Utilisateurs().Lire(numero, superviseur);
}

bool TAuthentificationZEB::AuthentifierAdministrateur() {
    // Only with a watcher (surveillance) does an open lock skip the dialog; without one, the
    // password is asked every time.
    if (Controleur() && !EstVerrouille()) return true;
    TypeUtilisateur superviseur;
    if (!LireSuperviseur(superviseur)) return false;
    const bool authentifie =
        VerifierMotDePasse(QString(), MotDePasseCrypteEnChaine(superviseur.MotDePasse),
                           LoginCrypteEnChaine(superviseur.LoginUtilisateur), QString(), false, kEssaisAdministrateur);
    // Unlocking goes through SetVerrouille, which starts the watcher again when asked and tells
    // the change.
    if (authentifie && EstVerrouille()) SetVerrouille(false);
    return authentifie;
}

bool TAuthentificationZEB::MotDePasseAdministrateurSuffisant() {
    TypeUtilisateur superviseur;
    return LireSuperviseur(superviseur) &&
           LongueurMotDePasse(superviseur.MotDePasse) >= kLongueurMotDePasseSuffisante;
}
