#pragma once
// The user-base service as the user-base orders see it: its network base,
// and the base written to and read from one stream. The same object is
// registered under IGestionBaseUtilisateurs, which gives the record tables.

#include "Donnees/NetBase/NetBase.h"
#include "Objets/Noyau/DictionnaireExtensions.h"

class TStream;

struct IGestionNetBaseUtilisateurs : virtual IInterface {
    ORVO_GUID("{AD9DA0E9-CC7A-4267-B9D1-A3904F0E1D0A}")
    // Borrowed; nullptr while the service holds no base.
    virtual TNetBase* NetBase() = 0;
    // The base into the stream: partial, without the tables of users, groups
    // and assignments; then the profiles' run-time values.
    virtual void EcrireDansFlux(TStream& flux, bool partiel) = 0;
    // What EcrireDansFlux wrote, read from the stream's start: partial,
    // straight into the service's base; whole, merged into it by idents.
    virtual void LireDepuisFlux(TStream& flux, bool partiel) = 0;
    // Closes and frees the service's bases; NetBase() is nil until CreerBases.
    virtual void LibererBases() = 0;
    // Creates the service's bases again, empty of what was fetched.
    virtual void CreerBases() = 0;
};

// nil when the service is not registered.
inline Ref<IGestionNetBaseUtilisateurs> GetGestionNetBaseUtilisateurs() {
    return GetService<IGestionNetBaseUtilisateurs>();
}
