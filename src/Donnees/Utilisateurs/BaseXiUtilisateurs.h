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

    // The data server's services that create missing initial articles,
    // looked up in the base's proxies; nil when the base has none or the
    // service is not among them (the relay only finds its initial articles).
    Ref<IServiceDistantProfilsServeurs> ServiceProfilsServeurs() const {
        return ServiceDistant<IServiceDistantProfilsServeurs>();
    }
    Ref<IServiceDistantUtilisateurs> ServiceUtilisateurs() const {
        return ServiceDistant<IServiceDistantUtilisateurs>();
    }
    Ref<IServiceDistantAffectationsUtilisateurs> ServiceAffectationsUtilisateurs() const {
        return ServiceDistant<IServiceDistantAffectationsUtilisateurs>();
    }

protected:
    void CreerTables() override;
    void ApresReferences() override;

private:
    template <class I>
    Ref<I> ServiceDistant() const {
        TListeProxiesServicesInvocables* proxies = Proxies();
        if (!proxies || !proxies->ProxyRecense(I::IID)) return {};
        return Supports<I>(proxies->GetInterfaceService(I::IID));
    }

    qint32 FMode;
    TypeOptionsDynamiques FOptions;
    TXiUtilisateur* FUtilisateurs = nullptr;  // owned by the container
    TXiGroupeUtilisateurs* FGroupes = nullptr;
    TXiProfilServeur* FProfils = nullptr;
    TXiAffectationUtilisateur* FAffectations = nullptr;
};
