#pragma once
// The user on whose behalf the program acts now. A server sets the user of
// the connection whose order it executes, and restores the previous one
// after it; the service is the application's (none registered: orders run
// with no user change).

#include "Communication/Messages/GenresMessages.h"
#include "Objets/Cryptographie/Cryptage.h"
#include "Objets/Noyau/DictionnaireExtensions.h"

struct TypeUtilisateurConnecte {
    TypeStatutConnection Statut = NonAutorise;
    quint8 GenreUtilisateur = 0;
    quint32 IdentUtilisateur = 0;
    quint32 IdentEtendu = 0;
};

struct IGestionUtilisateurConnecte : virtual IInterface {
    ORVO_GUID("{0E6B2C57-3F0A-4D5E-9C21-7B8A4E6D1F93}")
    virtual TypeUtilisateurConnecte Lire() = 0;
    // Also takes the login of the user `IdentUtilisateur` from the user base
    // (the empty login when it holds none).
    virtual void Definir(const TypeUtilisateurConnecte& utilisateur) = 0;
    virtual TypeLoginCrypte GetLogin() = 0;
    // The article number of the user in the users table; 0 when absent.
    virtual quint32 GetNumeroUtilisateur() = 0;
    // Allowed to change, as the user base's super user ("SPR"), ident 0 when
    // the base holds none.
    virtual void DefinirSuperUtilisateur() = 0;
    // The user exists and is of the super-user kind.
    virtual bool EstSuperUtilisateur() = 0;
    // The user is an administrator on that profile (its article number).
    virtual bool EstAdministrateur(quint32 numeroProfil) = 0;
    // Checks a login and its password against the user base: LoginOk (true),
    // MotDePasseIncorrect with the user's number, or LoginInconnu with 0.
    virtual bool VerifierLogin(const TypeLoginCrypte& login, const TypeMotDePasseCrypte& motDePasse,
                               quint32& numeroUtilisateur, TypeResultatReponseLogin& resultat) = 0;

    // What follows from the four values alone.
    TypeStatutConnection GetStatut() { return Lire().Statut; }
    quint8 GetGenreUtilisateur() { return Lire().GenreUtilisateur; }
    quint32 GetIdentUtilisateur() { return Lire().IdentUtilisateur; }
    quint32 GetIdentEtendu() { return Lire().IdentEtendu; }
    // The extended ident for a user of another kind than the super user.
    quint32 GetIdentEffectif() {
        const TypeUtilisateurConnecte utilisateur = Lire();
        return utilisateur.GenreUtilisateur != 0 ? utilisateur.IdentEtendu : utilisateur.IdentUtilisateur;
    }
    // Nobody: not allowed, no idents, the empty login.
    void Reinitialiser() { Definir(TypeUtilisateurConnecte{}); }
};

inline Ref<IGestionUtilisateurConnecte> GetGestionUtilisateurConnecte() {
    return GetService<IGestionUtilisateurConnecte>();
}
