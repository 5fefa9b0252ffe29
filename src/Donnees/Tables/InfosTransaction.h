#pragma once
// One opened transaction level of a table.
//
// Each level has two marks of its own for the state word of articles:
// created in this level, and saved in this level (a copy of the record as it
// was before the level changed it exists). They are derived from the level's
// depth: a level's marks leave every article when it ends, so the next level
// opened at that depth can reuse them.

#include "Donnees/Tables/ArticleXi.h"
#include "Plateforme/Rtl/Objet.h"

#include <memory>
#include <vector>

// The table's state when the level opened, to be put back by a rollback.
// Tables that keep more state (TXi_::CopierEtat) derive their own.
struct TInstantaneXi {
    virtual ~TInstantaneXi() = default;

    // Levels asked for before the first change and served by this one.
    qint32 NiveauxEnAttente = 0;
    quint32 NombreArticles = 0;
    // The saved state of each hook present when the level opened, in order.
    std::vector<Possede<TObject>> EtatsHooks;
};

struct TCopieSauvee {
    TArticleXi_* Article;
    TArticleXi_* Copie;  // from the backup allocator; its state word is the article's before the level
};

class TInfosTransaction {
public:
    TInfosTransaction(std::unique_ptr<TInstantaneXi> instantane, qint32 profondeur)
        : FInstantane(std::move(instantane)), FProfondeur(profondeur) {}

    qint32 MarqueCree() const { return 2 * FProfondeur; }
    qint32 MarqueSauve() const { return 2 * FProfondeur + 1; }

    std::unique_ptr<TInstantaneXi> FInstantane;
    qint32 FProfondeur;  // 1 for the outermost level
    std::vector<TCopieSauvee> FCopies;
    // Created in this level; those deleted since carry EtatLibere and go back
    // to the allocator when the level ends, so that deleting costs no search.
    std::vector<TArticleXi_*> FCrees;
    // Deleted in this level but created before it: their slots come back on
    // rollback.
    std::vector<TArticleXi_*> FLiberes;
};
