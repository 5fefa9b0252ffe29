#include "Donnees/Base/BaseXi.h"

TBaseXi::~TBaseXi() {
    // Managers may hold on to tables: they go first.
    FGestionnaires.clear();
    FSingletons.reset();
    FTablesParClasse.clear();
    FTables.clear();
}

TXiClientServeur_* TBaseXi::Table(const std::type_info& classe) const {
    auto it = FTablesParClasse.find(std::type_index(classe));
    return it == FTablesParClasse.end() ? nullptr : it->second;
}

void TBaseXi::AjouterTable_(Possede<TXiClientServeur_> table, const std::type_info& classe) {
    FTablesParClasse[std::type_index(classe)] = table.get();
    FTables.push_back(std::move(table));
}

void TBaseXi::Construire() {
    CreerTables();
    for (auto& table : FTables) table->DeclarerReferencements();
    ApresReferences();
}

void TBaseXi::DefinirGestionnaireArticlesInitiaux(const std::type_info& classe,
                                                  Possede<TGestionnaireArticlesInitiaux> gestionnaire) {
    FGestionnaires[std::type_index(classe)] = std::move(gestionnaire);
}

void TBaseXi::AppliquerArticlesInitiaux(TXiClientServeur_& table, TGestionnaireArticlesInitiaux& gestionnaire,
                                        bool trouverSeulement) {
    try {
        const quint32 avant = table.NombreArticles();
        gestionnaire.PreparerArticlesInitiaux(trouverSeulement);
        gestionnaire.CreerArticlesInitiaux(trouverSeulement);
        if (!trouverSeulement) gestionnaire.TerminerArticlesInitiaux(avant);
    } catch (...) {
        // One table's initial articles do not hold back the others'.
    }
}

void TBaseXi::AppliquerArticlesInitiaux(const std::type_info* classe, bool trouverSeulement) {
    if (classe) {
        auto it = FGestionnaires.find(std::type_index(*classe));
        TXiClientServeur_* table = Table(*classe);
        if (it != FGestionnaires.end() && it->second && table)
            AppliquerArticlesInitiaux(*table, *it->second, trouverSeulement);
        return;
    }
    for (auto& table : FTables) AppliquerArticlesInitiaux(&typeid(*table), trouverSeulement);
}

void TBaseXi::ApresLectureTables() {
    for (auto& table : FTables) table->ApresLecture();
}

void TBaseXi::ViderTables() {
    for (auto& table : FTables) table->Vider();
    FSingletons->Initialiser();
}

void TBaseXi::InitTransaction() {
    for (auto& table : FTables) table->InitTrans();
    FSingletons->InitTransaction();
}

void TBaseXi::Commit() {
    for (auto& table : FTables) table->Commit();
    FSingletons->Commit();
}

void TBaseXi::Rollback() {
    for (auto& table : FTables) table->Rollback();
    FSingletons->Rollback();
}
