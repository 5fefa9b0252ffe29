#pragma once
// The relay's administrator authentication: the administrator lock, opened
// by the password of the user base's supervisor ("SPR"). While the lock is
// watched and open, the administrator is taken as authenticated without
// asking. Registered by the application under IAdministrationAuthentification.

#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"
#include "Relais/Verrouillage/VerrouillageAdmin.h"

struct IAdministrationAuthentification : virtual IInterface {
    ORVO_GUID("{2196820A-5081-4A81-9F2E-1947E16FDAC7}")
    // Asked before every administrative action.
    virtual bool AuthentifierAdministrateur() = 0;
    // The supervisor exists and his password has at least 8 characters.
    virtual bool MotDePasseAdministrateurSuffisant() = 0;
    // Whether another system authenticates the administrator: never here.
    virtual bool AuthentificationDeleguee() = 0;
};

inline Ref<IAdministrationAuthentification> GetAdministrationAuthentification() {
    return GetService<IAdministrationAuthentification>();
}

class TAuthentificationZEB : public TVerrouillageAdmin, public virtual IAdministrationAuthentification {
    ORVO_CLASSE(TAuthentificationZEB, TVerrouillageAdmin)

public:
    // The supervisor is read from the user base of `baseUtilisateurs` (may be
    // null: nobody authenticates). The rest as for the lock.
    TAuthentificationZEB(bool libererAZero, bool surveillance, Ref<IPersistanceParametresApplicatif> parametres,
                         TMulticastEventsManager& evenements, Ref<IGestionBaseUtilisateurs> baseUtilisateurs,
                         IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme(),
                         TControleurActiviteUtilisateur::TApplicationActive applicationActive =
                             TControleurActiviteUtilisateur::ApplicationQtActive);

    bool AuthentifierAdministrateur() override;
    bool MotDePasseAdministrateurSuffisant() override;
    bool AuthentificationDeleguee() override { return false; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    // The supervisor read into `superviseur`; false when the base holds none.
    bool LireSuperviseur(TypeUtilisateur& superviseur) const;

    const Ref<IGestionBaseUtilisateurs> FBaseUtilisateurs;
};
