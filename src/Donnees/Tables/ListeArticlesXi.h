#pragma once
// The articles of a table by number: slot n - 1 holds article n, or nil when
// n is free. Deletions set their slot to nil and creations fill an existing
// slot in place, both noted in the rollback journal as replacements.

#include "Donnees/Tables/ArticleXi.h"
#include "Objets/Collections/CollectionTransactionnelle.h"

class TListeArticlesXi : public TCollection_Transactionnelle<TArticleXi_*> {
public:
    void Ajouter(TArticleXi_* article) { InsererA(FCount, article); }
    using TCollection_Transactionnelle::Remplacer;
    // Unchecked (asserted in checking builds).
    TArticleXi_* Article(qint32 index) const { return GetItemDirect(index); }
    // Where slot index lies, to read it ahead.
    const void* Adresse(qint32 index) const { return Elements() + index; }
};
