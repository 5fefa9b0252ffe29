#pragma once
// The articles the user base always holds: the single server profile, the
// supervisor and the guest, and their assignments to the administrators'
// group on that profile (the group itself comes from the data server). Each
// manager finds its articles and, unless told only to find them, has the
// missing ones created by the data server's service; a failed remote call
// leaves the number 0. A manager borrows its base: it is not used once the
// base is gone.

#include "Donnees/Base/BaseXi.h"

class TBaseXiUtilisateurs;

class TGestionnaireArticlesInitiauxUTI : public TGestionnaireArticlesInitiaux {
    ORVO_CLASSE(TGestionnaireArticlesInitiauxUTI, TGestionnaireArticlesInitiaux)

public:
    explicit TGestionnaireArticlesInitiauxUTI(TBaseXiUtilisateurs& base) : FBase(base) {}

protected:
    TBaseXiUtilisateurs& FBase;
};

// "MonoProfil", created on port "49500"; its number becomes NumeroMonoProfil.
class TGestionnaireProfilsServeursInitiauxMonoProfil : public TGestionnaireArticlesInitiauxUTI {
    ORVO_CLASSE(TGestionnaireProfilsServeursInitiauxMonoProfil, TGestionnaireArticlesInitiauxUTI)

public:
    using TGestionnaireArticlesInitiauxUTI::TGestionnaireArticlesInitiauxUTI;
    void CreerArticlesInitiaux(bool trouverSeulement) override;
};

// The first super-user ("Superviseur", login "SPR") and the first guest
// ("Invité", login "INV"): NumeroSPR and NumeroINV, both protected.
class TGestionnaireUtilisateursInitiaux : public TGestionnaireArticlesInitiauxUTI {
    ORVO_CLASSE(TGestionnaireUtilisateursInitiaux, TGestionnaireArticlesInitiauxUTI)

public:
    using TGestionnaireArticlesInitiauxUTI::TGestionnaireArticlesInitiauxUTI;
    void CreerArticlesInitiaux(bool trouverSeulement) override;
};

// On NumeroMonoProfil, "Superviseur" then "Invité" in the group
// "Administration"; nothing when one of them is unknown.
class TGestionnaireAffectationsUtilisateursInitiauxMonoProfil : public TGestionnaireArticlesInitiauxUTI {
    ORVO_CLASSE(TGestionnaireAffectationsUtilisateursInitiauxMonoProfil, TGestionnaireArticlesInitiauxUTI)

public:
    using TGestionnaireArticlesInitiauxUTI::TGestionnaireArticlesInitiauxUTI;
    void CreerArticlesInitiaux(bool trouverSeulement) override;
};
