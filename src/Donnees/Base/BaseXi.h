#pragma once
// The container of the client-server tables of one base. A descendant creates
// its tables in CreerTables, in their fixed order, and calls Construire at the
// end of its constructor (virtual calls do not reach it before); the tables
// are then linked (DeclarerReferencements, in table order). The container also
// holds the managers of the tables' initial articles and spans a transaction
// over every table.

#include "Donnees/Base/BaseTrans.h"
#include "Donnees/Base/ObjetTransactionnel.h"
#include "Donnees/Base/PublisherBaseXi.h"
#include "Donnees/ClientServeur/XiClientServeur.h"
#include "Donnees/Proxies/ListeProxies.h"

#include <map>
#include <typeindex>
#include <typeinfo>
#include <vector>

// Finds, and may create, the articles a table must always hold.
class TGestionnaireArticlesInitiaux : public TObject {
    ORVO_CLASSE(TGestionnaireArticlesInitiaux, TObject)

public:
    // trouverSeulement: find the initial articles, create none.
    virtual void PreparerArticlesInitiaux(bool /*trouverSeulement*/) {}
    virtual void CreerArticlesInitiaux(bool /*trouverSeulement*/) {}
    virtual void TerminerArticlesInitiaux(quint32 /*nombreAvant*/) {}
};

class TBaseXi : public TObject {
    ORVO_CLASSE(TBaseXi, TObject)

public:
    explicit TBaseXi(qint32 option = 0)
        : FOption(option), FSingletons(new TCollectionSingletonsTransactionnels()),
          FPublisher(new TPublisherBaseXi(*this)) {}
    ~TBaseXi() override;

    qint32 Option() const { return FOption; }
    qint32 NombreTables() const { return qint32(FTables.size()); }
    TXiClientServeur_& TableNumero(qint32 i) const { return *FTables[size_t(i)]; }
    // The last table added of that exact class; nullptr when none.
    TXiClientServeur_* Table(const std::type_info& classe) const;

    // The manager of the initial articles of a table class (replaces any
    // earlier one).
    void DefinirGestionnaireArticlesInitiaux(const std::type_info& classe,
                                             Possede<TGestionnaireArticlesInitiaux> gestionnaire);
    // For that table class, or every table in order when classe is nullptr.
    // A failing manager does not stop the others.
    void AppliquerArticlesInitiaux(const std::type_info* classe, bool trouverSeulement);

    // The proxies of the remote services the base may call; borrowed, nil
    // until given (TSetupBaseXi).
    TListeProxiesServicesInvocables* Proxies() const { return FProxies; }

    // The network database's partner, through which transactions run;
    // borrowed, nil until set (TSetupBaseXi).
    IBaseTrans* Partenaire() const { return FPartenaire; }

    TPublisherBaseXi& Publisher() const { return *FPublisher; }
    // Objects that follow the base's transactions.
    TCollectionSingletonsTransactionnels& Singletons() const { return *FSingletons; }

    void ApresLectureTables();
    // Then reinitialises every singleton.
    void ViderTables();

    // One level on every table, in table order, then on every singleton.
    void InitTransaction();
    void Commit();
    void Rollback();

protected:
    // Appends the table; the container owns it.
    template <class T>
    T* AjouterTable(Possede<T> table) {
        T* t = table.get();
        AjouterTable_(Possede<TXiClientServeur_>(table.release()), typeid(*t));
        return t;
    }
    virtual void CreerTables() = 0;
    // Called by TSetupBaseXi when the list changes.
    virtual void DefinirProxies(TListeProxiesServicesInvocables* proxies) { FProxies = proxies; }
    virtual void ApresReferences() {}
    // Creates the tables, then links them.
    void Construire();

private:
    friend class TSetupBaseXi;

    void AjouterTable_(Possede<TXiClientServeur_> table, const std::type_info& classe);
    void AppliquerArticlesInitiaux(TXiClientServeur_& table, TGestionnaireArticlesInitiaux& gestionnaire,
                                   bool trouverSeulement);

    TListeProxiesServicesInvocables* FProxies = nullptr;
    qint32 FOption;
    IBaseTrans* FPartenaire = nullptr;
    Possede<TCollectionSingletonsTransactionnels> FSingletons;
    Possede<TPublisherBaseXi> FPublisher;
    std::map<std::type_index, Possede<TGestionnaireArticlesInitiaux>> FGestionnaires;
    std::map<std::type_index, TXiClientServeur_*> FTablesParClasse;
    std::vector<Possede<TXiClientServeur_>> FTables;
};
