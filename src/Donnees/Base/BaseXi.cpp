#include "Donnees/Base/BaseXi.h"

TBaseXi::TBaseXi(qint32 option)
    : FSingletons(new TCollectionSingletonsTransactionnels()),
      FOption(option),
      FAssoc(new TAssocParGenreValeurEtTable()),
      FPublisher(new TPublisherBaseXi(*this)) {}

TBaseXi::~TBaseXi() {
    // Managers and requests may hold on to tables, and tables to the
    // association: the tables go after the first and before the second.
    FGestionnaires.clear();
    FSingletons.reset();
    FRequetes.clear();
    FTablesParClasse.clear();
    FTablesParClasseHeritee.clear();
    FTables.clear();
    FParametres.clear();
    FPublisher.reset();
    FAssoc.reset();
    FObjetsParClasse.clear();
    FObjets.clear();
}

TXiClientServeur_* TBaseXi::Table(const std::type_info& classe) const {
    auto it = FTablesParClasse.find(std::type_index(classe));
    return it == FTablesParClasse.end() ? nullptr : it->second;
}

TXiClientServeur_* TBaseXi::TableHeritantDe(TClass classe) const {
    auto it = FTablesParClasseHeritee.find(classe);
    return it == FTablesParClasseHeritee.end() ? nullptr : it->second;
}

TObject* TBaseXi::Objet(const std::type_info& classe) const {
    auto it = FObjetsParClasse.find(std::type_index(classe));
    return it == FObjetsParClasse.end() ? nullptr : it->second;
}

void TBaseXi::AjouterTable_(Possede<TXiClientServeur_> table, const std::type_info& classe) {
    table->DefinirAssocParGenreValeurEtTable(FAssoc.get());
    FTablesParClasse[std::type_index(classe)] = table.get();
    // Every class of the table below the client-server table itself.
    for (TClass c = table->ClassType(); c && c != TXiClientServeur_::ClasseStatique(); c = c->Parent)
        FTablesParClasseHeritee[c] = table.get();
    FTables.push_back(std::move(table));
}

void TBaseXi::Construire() {
    AvantTables();
    CreerTables();
    ApresTables();
    for (auto& table : FTables) table->DeclarerReferencements();
    ApresReferences();
    FinCreation();
}

void TBaseXi::DefinirGestionnaireArticlesInitiaux(const std::type_info& classe,
                                                  Ref<IGestionnaireArticlesInitiaux> gestionnaire) {
    if (gestionnaire)
        FGestionnaires[std::type_index(classe)] = std::move(gestionnaire);
    else
        FGestionnaires.erase(std::type_index(classe));
}

void TBaseXi::AppliquerArticlesInitiaux(TXiClientServeur_& table, IGestionnaireArticlesInitiaux& gestionnaire,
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
        if (it == FGestionnaires.end() || !table) return;
        // The manager stays while it works, even if it is replaced meanwhile.
        Ref<IGestionnaireArticlesInitiaux> gestionnaire = it->second;
        AppliquerArticlesInitiaux(*table, *gestionnaire, trouverSeulement);
        return;
    }
    for (auto& table : FTables) {
        const TXiClientServeur_& objet = *table;
        AppliquerArticlesInitiaux(&typeid(objet), trouverSeulement);
    }
}

void TBaseXi::PurgerNonReferences() {
    for (const std::type_info* classe : ClassesAPurger())
        if (TXiClientServeur_* table = classe ? Table(*classe) : nullptr) Purger(*table);
}

void TBaseXi::Purger(TXiClientServeur_& table) {
    // Each article is looked at when its turn comes: deleting one may free
    // another, or take it along.
    for (quint32 numero : table.ListeNumeros()) {
        if (!table.Existe(numero) || table.NombreReferencants(numero) != 0) continue;
        try {
            table.SupprimerAvecControle(numero);
        } catch (...) {
            // One article that cannot go does not keep the others.
        }
    }
}

void TBaseXi::ApresLectureTables() {
    for (auto& table : FTables) table->ApresLecture();
}

void TBaseXi::ViderTables() {
    for (auto& table : FTables) table->Vider();
    FSingletons->Initialiser();
}

