#pragma once
// The data server's services that create the initial articles of the user
// base, and the one told that a server's profile is no longer loaded; the
// base and the TCP server reach them through the proxies they are given.
// Only these operations are called here: the server-profile service's
// second to ninth hold their places, so that the tenth keeps its number.

#include "Donnees/Utilisateurs/TypesUtilisateurs.h"
#include "Plateforme/Rtl/Interface.h"

struct IServiceDistantProfilsServeurs : virtual IInterface {
    ORVO_GUID("{3EFE287E-A0DB-49B0-AC54-F5AD6AF3D4C0}")
    // The new profile's number.
    virtual quint32 CreerProfilServeur(const QString& nom, const QString& portTcp) = 0;
    // The tenth operation: the profile's run-time state. The TCP server
    // passes (number, 0x7FFFFFFF, 0, 0) when a server on that profile leaves.
    virtual void ModifierEtatProfilServeur(quint32 numero, qint32 connexion, qint32 charge, qint32 enService) = 0;
};

struct IServiceDistantUtilisateurs : virtual IInterface {
    ORVO_GUID("{962FC43B-DBEB-4C81-901F-C9CC16B65FCD}")
    virtual void CreerUtilisateur(const QString& nom, const TypeLoginCrypte& login, TypeGenreUtilisateur genre,
                                  quint32& numero) = 0;
};

struct IServiceDistantAffectationsUtilisateurs : virtual IInterface {
    ORVO_GUID("{C6BA8A4C-97B3-4F82-9057-4BC9C5B9449B}")
    virtual void CreerAffectation(quint32 profil, quint32 utilisateur, quint32 groupe, quint32& numero) = 0;
};

// Declares the three interfaces invocable, so that a peer's proxies of them
// can be called and a side can offer them.
void DeclarerServicesDistantsUtilisateurs();
