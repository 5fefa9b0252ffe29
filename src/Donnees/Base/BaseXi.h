#pragma once
// The container of the client-server tables of one base. A descendant creates
// its tables in CreerTables, in their fixed order, and calls Construire at the
// end of its constructor (virtual calls do not reach it before); the tables
// are then linked (DeclarerReferencements, in table order). The container also
// holds the managers of the tables' initial articles; a transaction over
// every table is a TypeTransactionBaseXi opened by TSetupBaseXi.
//
// Construire runs, in this order: AvantTables, CreerTables, ApresTables, the
// links, ApresReferences, FinCreation. Each table has the container's
// association of kinds of value to tables from the moment it is added.

#include "Donnees/Base/BaseTrans.h"
#include "Donnees/Base/GestionnaireArticlesInitiaux.h"
#include "Donnees/Base/ObjetTransactionnel.h"
#include "Donnees/Base/PublisherBaseXi.h"
#include "Donnees/Base/RequetesXi.h"
#include "Donnees/XiClientServeur/XiClientServeur.h"
#include "Donnees/Proxies/ListeProxies.h"

#include <map>
#include <typeindex>
#include <typeinfo>
#include <vector>

class TBaseXi : public TObject {
    ORVO_CLASSE(TBaseXi, TObject)

public:
    explicit TBaseXi(qint32 option = 0);
    ~TBaseXi() override;

    qint32 Option() const { return FOption; }
    qint32 NombreTables() const { return qint32(FTables.size()); }
    TXiClientServeur_& TableNumero(qint32 i) const { return *FTables[size_t(i)]; }
    // The last table added of that exact class; nullptr when none.
    TXiClientServeur_* Table(const std::type_info& classe) const;
    // The last table added of that class or of a class derived from it;
    // nullptr when none.
    TXiClientServeur_* TableHeritantDe(TClass classe) const;
    TAssocParGenreValeurEtTable& AssocParGenreValeurEtTable() const { return *FAssoc; }

    // The manager of the initial articles of a table class (replaces any
    // earlier one; nil: none).
    void DefinirGestionnaireArticlesInitiaux(const std::type_info& classe,
                                             Ref<IGestionnaireArticlesInitiaux> gestionnaire);
    // For that table class, or every table in order when classe is nullptr.
    // A failing manager does not stop the others.
    void AppliquerArticlesInitiaux(const std::type_info* classe, bool trouverSeulement);

    // Deletes, with a check, every article that no article references in the
    // tables of ClassesAPurger; an article that cannot go stays, and does not
    // stop the others.
    virtual void PurgerNonReferences();

    // The proxies of the remote services the base may call; borrowed, nil
    // until given (TSetupBaseXi).
    TListeProxiesServicesInvocables* Proxies() const { return FProxies; }

    // The network database's partner, through which transactions run;
    // borrowed, nil until set (TSetupBaseXi).
    IBaseTrans* Partenaire() const { return FPartenaire; }

    TPublisherBaseXi& Publisher() const { return *FPublisher; }
    // Objects that follow the base's transactions.
    TCollectionSingletonsTransactionnels& Singletons() const { return *FSingletons; }

    // What descendants keep with the base, in the order added; the base owns
    // it all.
    qint32 NombreParametres() const { return qint32(FParametres.size()); }
    TParametresBase& ParametresNumero(qint32 i) const { return *FParametres[size_t(i)]; }
    qint32 NombreRequetes() const { return qint32(FRequetes.size()); }
    TRequetesXi& RequetesNumero(qint32 i) const { return *FRequetes[size_t(i)]; }
    // The last object added of that exact class; nullptr when none.
    TObject* Objet(const std::type_info& classe) const;

    void ApresLectureTables();
    // Then reinitialises every singleton.
    void ViderTables();

protected:
    // Appends the table; the container owns it.
    template <class T>
    T* AjouterTable(Possede<T> table) {
        T* t = table.get();
        AjouterTable_(Possede<TXiClientServeur_>(table.release()), typeid(*t));
        return t;
    }
    template <class T>
    T* AjouterParametres(Possede<T> parametres) {
        T* p = parametres.get();
        FParametres.push_back(Possede<TParametresBase>(parametres.release()));
        return p;
    }
    template <class T>
    T* AjouterRequetes(Possede<T> requetes) {
        T* r = requetes.get();
        FRequetes.push_back(Possede<TRequetesXi>(requetes.release()));
        return r;
    }
    // Also found by its class (Objet).
    template <class T>
    T* AjouterObjet(Possede<T> objet) {
        T* o = objet.get();
        FObjetsParClasse[std::type_index(typeid(*o))] = o;
        FObjets.push_back(Possede<TObject>(objet.release()));
        return o;
    }

    // Construction, in the order Construire calls them.
    virtual void AvantTables() {}
    virtual void CreerTables() = 0;
    virtual void ApresTables() {}
    virtual void ApresReferences() {}
    virtual void FinCreation() {}
    // Called by TSetupBaseXi when the list changes.
    virtual void DefinirProxies(TListeProxiesServicesInvocables* proxies) { FProxies = proxies; }
    // The table classes whose unreferenced articles PurgerNonReferences
    // deletes: none here.
    virtual std::vector<const std::type_info*> ClassesAPurger() const { return {}; }
    // Creates the tables, then links them.
    void Construire();

private:
    friend class TSetupBaseXi;

    void AjouterTable_(Possede<TXiClientServeur_> table, const std::type_info& classe);
    void AppliquerArticlesInitiaux(TXiClientServeur_& table, IGestionnaireArticlesInitiaux& gestionnaire,
                                   bool trouverSeulement);
    void Purger(TXiClientServeur_& table);

    TListeProxiesServicesInvocables* FProxies = nullptr;
    Possede<TCollectionSingletonsTransactionnels> FSingletons;
    std::map<std::type_index, TObject*> FObjetsParClasse;  // in FObjets
    std::vector<Possede<TObject>> FObjets;
    std::map<std::type_index, Ref<IGestionnaireArticlesInitiaux>> FGestionnaires;
    std::map<std::type_index, TXiClientServeur_*> FTablesParClasse;  // in FTables
    std::map<TClass, TXiClientServeur_*> FTablesParClasseHeritee;  // in FTables
    qint32 FOption;
    IBaseTrans* FPartenaire = nullptr;
    std::vector<Possede<TParametresBase>> FParametres;
    std::vector<Possede<TXiClientServeur_>> FTables;
    std::vector<Possede<TRequetesXi>> FRequetes;
    Possede<TAssocParGenreValeurEtTable> FAssoc;
    Possede<TPublisherBaseXi> FPublisher;
};
