/*
 * Keeps the connected user and an enciphered copy of its login for the relay, and checks logins
 * against the user base. Every lookup goes through Base(), which is null without a service or
 * while the service holds no base; every method then answers 0, false or an empty login. Definir
 * and DefinirSuperUtilisateur set the user and recompute FLogin together, so GetLogin always
 * matches the last user set.
 */
#include "Relais/UtilisateurConnecte/GestionUtilisateurConnecte.h"

#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

TGestionUtilisateurConnecte::TGestionUtilisateurConnecte(Ref<IGestionBaseUtilisateurs> baseUtilisateurs)
    : TObjetInterfacable(true), FBaseUtilisateurs(std::move(baseUtilisateurs)) {
    Reinitialiser();
}

bool TGestionUtilisateurConnecte::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IGestionUtilisateurConnecte>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

TBaseXiUtilisateurs* TGestionUtilisateurConnecte::Base() const {
    return FBaseUtilisateurs ? FBaseUtilisateurs->BaseUtilisateurs() : nullptr;
}

quint32 TGestionUtilisateurConnecte::LireUtilisateur(quint32 ident, TypeUtilisateur& donnees) const {
    TBaseXiUtilisateurs* base = Base();
    if (!base) return 0;
    const quint32 numero = base->Utilisateurs().NumeroDepuisIdent(ident);
    // Returns the number only when the ident is known and its article could be read into
    // `donnees`.
    return numero != 0 && base->Utilisateurs().Lire(numero, donnees) ? numero : 0;
}

TypeLoginCrypte TGestionUtilisateurConnecte::LoginDe(quint32 numero) const {
    TBaseXiUtilisateurs* base = Base();
    TypeUtilisateur utilisateur;
    // Enciphered anew: the copy never shares the stored one's scrambling.
    if (base && numero != 0 && base->Utilisateurs().Lire(numero, utilisateur))
        return ChaineEnLoginCrypte(LoginCrypteEnChaine(utilisateur.LoginUtilisateur));
    return ChaineEnLoginCrypte(QString());
}

void TGestionUtilisateurConnecte::Definir(const TypeUtilisateurConnecte& utilisateur) {
    FUtilisateur = utilisateur;
    TypeUtilisateur donnees;
    // An unknown ident gives article 0 and so the empty login, while the user is kept as given.
    FLogin = LoginDe(LireUtilisateur(utilisateur.IdentUtilisateur, donnees));
}

quint32 TGestionUtilisateurConnecte::GetNumeroUtilisateur() {
    TBaseXiUtilisateurs* base = Base();
    return base ? base->Utilisateurs().NumeroDepuisIdent(FUtilisateur.IdentUtilisateur) : 0;
}

void TGestionUtilisateurConnecte::DefinirSuperUtilisateur() {
    TBaseXiUtilisateurs* base = Base();
    const quint32 numero = base ? base->Utilisateurs().NumeroSPR() : 0;
    FUtilisateur = {AutoriseModif, 0, base ? base->Utilisateurs().IdentDepuisNumero(numero) : 0, 0};
    // When the base has no super user the ident is 0, and the login is the empty one.
    FLogin = LoginDe(FUtilisateur.IdentUtilisateur != 0 ? numero : 0);
}

bool TGestionUtilisateurConnecte::EstSuperUtilisateur() {
    TypeUtilisateur donnees;
    return LireUtilisateur(FUtilisateur.IdentUtilisateur, donnees) != 0 &&
           donnees.GenreUtilisateur == GU_SuperUtilisateur;
}

bool TGestionUtilisateurConnecte::EstAdministrateur(quint32 numeroProfil) {
    const quint32 numero = GetNumeroUtilisateur();
    // GetNumeroUtilisateur returns non-zero only when Base() is non-null, so this dereference
    // happens only with a base.
    return numero != 0 && Base()->Affectations().EstAdministrateur(numero, numeroProfil);
}

bool TGestionUtilisateurConnecte::VerifierLogin(const TypeLoginCrypte& login, const TypeMotDePasseCrypte& motDePasse,
                                                quint32& numeroUtilisateur, TypeResultatReponseLogin& resultat) {
    TBaseXiUtilisateurs* base = Base();
    TypeUtilisateur utilisateur;
    numeroUtilisateur = base ? base->Utilisateurs().ChercherParLogin(login, utilisateur) : 0;
    if (numeroUtilisateur == 0) {
        resultat = LoginInconnu;
        return false;
    }
    // The passwords are compared as texts, not as enciphered bytes, which LoginDe shows may differ
    // for the same text.
    const bool egaux = MotDePasseCrypteEnChaine(utilisateur.MotDePasse) == MotDePasseCrypteEnChaine(motDePasse);
    resultat = egaux ? LoginOk : MotDePasseIncorrect;
    return egaux;
}
