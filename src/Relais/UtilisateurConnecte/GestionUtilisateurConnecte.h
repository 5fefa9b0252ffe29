#pragma once
// The relay's connected-user service: the user on whose behalf the current
// order runs, read from the user base of the user-base service it is given.
// Registered by the application from its initialisation to its finalisation.

#include "Communication/ClientServeur/UtilisateurConnecte.h"
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"
#include "Objets/Noyau/ObjetInterfacable.h"

class TGestionUtilisateurConnecte : public TObjetInterfacable, public virtual IGestionUtilisateurConnecte {
    ORVO_CLASSE(TGestionUtilisateurConnecte, TObjetInterfacable)

public:
    // Nobody yet. Without a service, or while it holds no base, no user is
    // known.
    explicit TGestionUtilisateurConnecte(Ref<IGestionBaseUtilisateurs> baseUtilisateurs);

    TypeUtilisateurConnecte Lire() override { return FUtilisateur; }
    void Definir(const TypeUtilisateurConnecte& utilisateur) override;
    TypeLoginCrypte GetLogin() override { return FLogin; }
    quint32 GetNumeroUtilisateur() override;
    void DefinirSuperUtilisateur() override;
    bool EstSuperUtilisateur() override;
    bool EstAdministrateur(quint32 numeroProfil) override;
    bool VerifierLogin(const TypeLoginCrypte& login, const TypeMotDePasseCrypte& motDePasse,
                       quint32& numeroUtilisateur, TypeResultatReponseLogin& resultat) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    TBaseXiUtilisateurs* Base() const;
    // The user `ident` read into `donnees`: its article number, 0 when absent.
    quint32 LireUtilisateur(quint32 ident, TypeUtilisateur& donnees) const;
    // The login of the user of that number, enciphered anew; the empty one
    // when there is none.
    TypeLoginCrypte LoginDe(quint32 numero) const;

    const Ref<IGestionBaseUtilisateurs> FBaseUtilisateurs;
    TypeUtilisateurConnecte FUtilisateur;
    TypeLoginCrypte FLogin;
};
