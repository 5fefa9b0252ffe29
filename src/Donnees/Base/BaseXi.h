#pragma once
// The container of the client-server tables of one base. A descendant creates
// its tables in CreerTables, in their fixed order, and calls Construire at the
// end of its constructor (virtual calls do not reach it before); the tables
// are then linked (DeclarerReferencements, in table order). The container also
// holds the managers of the tables' initial articles and spans a transaction
// over every table.

#include "Donnees/ClientServeur/XiClientServeur.h"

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
    explicit TBaseXi(qint32 option = 0) : FOption(option) {}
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

    void ApresLectureTables();
    void ViderTables();

    // One level on every table, in table order.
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
    virtual void ApresReferences() {}
    // Creates the tables, then links them.
    void Construire();

private:
    void AjouterTable_(Possede<TXiClientServeur_> table, const std::type_info& classe);
    void AppliquerArticlesInitiaux(TXiClientServeur_& table, TGestionnaireArticlesInitiaux& gestionnaire,
                                   bool trouverSeulement);

    qint32 FOption;
    std::map<std::type_index, Possede<TGestionnaireArticlesInitiaux>> FGestionnaires;
    std::map<std::type_index, TXiClientServeur_*> FTablesParClasse;
    std::vector<Possede<TXiClientServeur_>> FTables;
};
