#pragma once
// The user on whose behalf the program acts now. A server sets the user of
// the connection whose order it executes, and restores the previous one
// after it; the service is the application's (none registered: orders run
// with no user change).

#include "Communication/Messages/GenresMessages.h"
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
    virtual void Definir(const TypeUtilisateurConnecte& utilisateur) = 0;
};

inline Ref<IGestionUtilisateurConnecte> GetGestionUtilisateurConnecte() {
    return GetService<IGestionUtilisateurConnecte>();
}
