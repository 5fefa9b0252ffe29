#pragma once
// The relay's copy of the data server's user base: users, groups, server
// profiles and assignments. It is filled by merging, by idents, a base read
// from the data server; the merge deletes what that base no longer holds,
// then modifies, then creates, so that a name moved from one article to
// another never clashes in a unique index on the way. A change still refused
// (two names swapped, say) makes the table be rebuilt from the incoming base
// as a whole, and the journal says so.

#include "Donnees/Base/BaseXi.h"
#include "Donnees/Utilisateurs/ServicesDistantsUtilisateurs.h"
#include "Donnees/Utilisateurs/XiUtilisateurs.h"

class TBaseXiUtilisateurs : public TBaseXi {
    ORVO_CLASSE(TBaseXiUtilisateurs, TBaseXi)

public:
    // mode: the relay passes 2.
    explicit TBaseXiUtilisateurs(qint32 option = 0, qint32 mode = 0,
                                 const TypeOptionsDynamiques& options = OptionsDynamiques);

    qint32 Mode() const { return FMode; }
    TXiUtilisateur& Utilisateurs() const { return *FUtilisateurs; }
    TXiGroupeUtilisateurs& Groupes() const { return *FGroupes; }
    TXiProfilServeur& Profils() const { return *FProfils; }
    TXiAffectationUtilisateur& Affectations() const { return *FAffectations; }

    // Synchronisation from a base read from the data server, in this order:
    // MarquerNonSynchronises, FusionnerDepuis, AppliquerArticlesInitiaux
    // (nullptr, true), SupprimerNonSynchronises.
    void MarquerNonSynchronises();
    void FusionnerDepuis(TBaseXiUtilisateurs& autre);
    void SupprimerNonSynchronises();

    // The data server's services that create missing initial articles; nil
    // until given (the relay only finds its initial articles).
    void DefinirServicesDistants(Ref<IServiceDistantProfilsServeurs> profils,
                                 Ref<IServiceDistantUtilisateurs> utilisateurs,
                                 Ref<IServiceDistantAffectationsUtilisateurs> affectations);
    Ref<IServiceDistantProfilsServeurs> ServiceProfilsServeurs() const { return FServiceProfils; }
    Ref<IServiceDistantUtilisateurs> ServiceUtilisateurs() const { return FServiceUtilisateurs; }
    Ref<IServiceDistantAffectationsUtilisateurs> ServiceAffectationsUtilisateurs() const {
        return FServiceAffectations;
    }

protected:
    void CreerTables() override;
    void ApresReferences() override;

private:
    qint32 FMode;
    TypeOptionsDynamiques FOptions;
    TXiUtilisateur* FUtilisateurs = nullptr;  // owned by the container
    TXiGroupeUtilisateurs* FGroupes = nullptr;
    TXiProfilServeur* FProfils = nullptr;
    TXiAffectationUtilisateur* FAffectations = nullptr;
    Ref<IServiceDistantProfilsServeurs> FServiceProfils;
    Ref<IServiceDistantUtilisateurs> FServiceUtilisateurs;
    Ref<IServiceDistantAffectationsUtilisateurs> FServiceAffectations;
};
