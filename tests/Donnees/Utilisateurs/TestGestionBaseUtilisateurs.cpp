/*
 * Checks that the free GetTable functions reach the four tables of the user base exposed by
 * whatever object is registered under the IGestionBaseUtilisateurs GUID. They return null when
 * nothing is registered, when the registered object has no base, or when it does not provide that
 * interface. TGestionEssai exposes a settable base pointer, and TAutreEssai stands for a
 * registered object lacking the interface.
 */
#include "Donnees/Utilisateurs/AccesBaseUtilisateurs.h"

#include "Objets/Noyau/ObjetInterfacable.h"
#include "ServiceEnPlace.h"

#include <gtest/gtest.h>

namespace {

class TGestionEssai : public TObjetInterfacable, public virtual IGestionBaseUtilisateurs {
    ORVO_CLASSE(TGestionEssai, TObjetInterfacable)

public:
    TGestionEssai() : TObjetInterfacable(true) {}
    // Null until the test sets it; BaseUtilisateurs hands it back unchanged.
    TBaseXiUtilisateurs* Base = nullptr;
    TBaseXiUtilisateurs* BaseUtilisateurs() override { return Base; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionBaseUtilisateurs>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

// A registered object that is not the service.
class TAutreEssai : public TObjetInterfacable {
    ORVO_CLASSE(TAutreEssai, TObjetInterfacable)

public:
    TAutreEssai() : TObjetInterfacable(true) {}
};

// Expects null from all four table getters.
void AttendreAucuneTable() {
    EXPECT_EQ(GetTableProfilsServeurs(), nullptr);
    EXPECT_EQ(GetTableGroupesUtilisateurs(), nullptr);
    EXPECT_EQ(GetTableUtilisateurs(), nullptr);
    EXPECT_EQ(GetTableAffectationsUtilisateurs(), nullptr);
}

TEST(GestionBaseUtilisateurs, LesTablesDuServiceOuNil) {
    AttendreAucuneTable();  // no service

    Ref<TGestionEssai> gestion = CreerRef<TGestionEssai>();
    // Registers gestion under the GUID for the life of gestionEnPlace, or until Retirer.
    TServiceEnPlace gestionEnPlace(IGestionBaseUtilisateurs::IID, gestion.get());
    AttendreAucuneTable();  // no base
    TBaseXiUtilisateurs base;
    gestion->Base = &base;
    EXPECT_EQ(GetTableProfilsServeurs(), &base.Profils());
    EXPECT_EQ(GetTableGroupesUtilisateurs(), &base.Groupes());
    EXPECT_EQ(GetTableUtilisateurs(), &base.Utilisateurs());
    EXPECT_EQ(GetTableAffectationsUtilisateurs(), &base.Affectations());
    // Removed by hand so that another object can be registered under the same GUID in this scope.
    gestionEnPlace.Retirer();

    // Registered under the GUID but not the service: no table, no exception.
    Ref<TAutreEssai> autre = CreerRef<TAutreEssai>();
    const TServiceEnPlace autreEnPlace(IGestionBaseUtilisateurs::IID, autre.get());
    AttendreAucuneTable();
}

}  // namespace
