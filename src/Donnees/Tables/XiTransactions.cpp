// The nested transactions of TXi_.

#include "Donnees/Tables/Xi.h"

#include "Plateforme/Rtl/Exceptions.h"

namespace {

[[noreturn]] void ErreurHorsTransaction() { throw Exception(QStringLiteral("Aucune transaction en cours")); }

}  // namespace

TXi_& TXi_::InitTrans() {
    ++FNiveauxEnAttente;
    return *this;
}

std::unique_ptr<TInstantaneXi> TXi_::CreerInstantane() const { return std::make_unique<TInstantaneXi>(); }

void TXi_::CopierEtat(TInstantaneXi& instantane, TSensCopie sens) {
    if (sens == TSensCopie::VersInstantane) {
        instantane.NiveauxEnAttente = FNiveauxEnAttente;
        instantane.NombreArticles = FNombreArticles;
    } else {
        FNiveauxEnAttente = instantane.NiveauxEnAttente;
        FNombreArticles = instantane.NombreArticles;
    }
}

// However many levels were asked for before the first change, one opens: the
// snapshot carries the others, which this level then serves too.
void TXi_::OuvrirNiveauEnAttente() {
    if (FNiveauxEnAttente == 0) return;
    --FNiveauxEnAttente;
    std::unique_ptr<TInstantaneXi> instantane = CreerInstantane();
    CopierEtat(*instantane, TSensCopie::VersInstantane);
    instantane->EtatsHooks.reserve(FHooks.size());
    for (const Possede<THookXi>& hook : FHooks) instantane->EtatsHooks.push_back(hook->InitTrans());
    FNumerosLibres.InitTrans();
    FArticles.InitTrans();
    FNiveaux.push_back(std::make_unique<TInfosTransaction>(std::move(instantane), qint32(FNiveaux.size()) + 1));
    FNiveauxEnAttente = 0;
}

void TXi_::MarquerCree(TArticleXi_* article) {
    TInfosTransaction& transaction = *TransactionCourante();
    article->FEtat = transaction.MarqueCree();
    transaction.FCrees.push_back(article);
}

// Once per article and level: the copy keeps the record as the level found it.
void TXi_::SauverAvantModification(TArticleXi_* article) {
    TInfosTransaction& transaction = *TransactionCourante();
    if (article->FEtat == transaction.MarqueCree() || article->FEtat == transaction.MarqueSauve()) return;
    auto* copie = static_cast<TArticleXi_*>(FAllocateurBackups.AllouerObjet());
    copie->FEtat = article->FEtat;
    copie->FNumero = article->FNumero;
    transaction.FCopies.push_back({article, copie});
    article->FEtat = transaction.MarqueSauve();
    FDescripteur.Copier(DonneesArticle(article), DonneesArticle(copie));
}

void TXi_::LibererArticle(TArticleXi_* article, TInfosTransaction* transaction) {
    if (!transaction)
        FAllocateurArticles.DetruireObjet(article);
    else if (article->FEtat == transaction->MarqueCree())
        article->FEtat = TArticleXi_::EtatLibere;  // given back when the level ends
    else
        transaction->FLiberes.push_back(article);
}

void TXi_::Commit() {
    if (FNiveauxEnAttente > 0) {
        --FNiveauxEnAttente;  // never opened
        return;
    }
    TInfosTransaction* transaction = TransactionCourante();
    if (!transaction) ErreurHorsTransaction();
    if (transaction->FInstantane->NiveauxEnAttente > 0) {
        // The open level now serves the enclosing one asked for before it.
        --transaction->FInstantane->NiveauxEnAttente;
        return;
    }
    FermerNiveau(true);
}

void TXi_::Rollback() {
    if (FNiveauxEnAttente > 0) {
        --FNiveauxEnAttente;
        return;
    }
    if (!TransactionCourante()) ErreurHorsTransaction();
    // The levels that the snapshot carried go with it.
    FermerNiveau(false);
}

void TXi_::FermerNiveau(bool valider) {
    std::unique_ptr<TInfosTransaction> transaction = std::move(FNiveaux.back());
    FNiveaux.pop_back();
    TInfosTransaction* englobante = TransactionCourante();

    if (valider) {
        // The enclosing level takes over what it must undo; with none, the
        // changes are final.
        for (const TCopieSauvee& sauvee : transaction->FCopies) {
            TArticleXi_* article = sauvee.Article;
            article->FEtat = sauvee.Copie->FEtat;
            if (!englobante || article->FEtat == englobante->MarqueCree() ||
                article->FEtat == englobante->MarqueSauve()) {
                FAllocateurBackups.DetruireObjet(sauvee.Copie);
            } else {
                englobante->FCopies.push_back(sauvee);
                article->FEtat = englobante->MarqueSauve();
            }
        }
        for (TArticleXi_* article : transaction->FLiberes) LibererArticle(article, englobante);
        for (TArticleXi_* article : transaction->FCrees) {
            if (article->FEtat == TArticleXi_::EtatLibere) {
                FAllocateurArticles.DetruireObjet(article);
            } else if (englobante) {
                article->FEtat = englobante->MarqueCree();
                englobante->FCrees.push_back(article);
            } else {
                article->FEtat = TArticleXi_::EtatCreeValide;
            }
        }
    } else {
        // Deleted articles need nothing: their slots come back with the list.
        for (const TCopieSauvee& sauvee : transaction->FCopies) {
            FDescripteur.Copier(DonneesArticle(sauvee.Copie), DonneesArticle(sauvee.Article));
            sauvee.Article->FEtat = sauvee.Copie->FEtat;
            FAllocateurBackups.DetruireObjet(sauvee.Copie);
        }
        for (TArticleXi_* article : transaction->FCrees) FAllocateurArticles.DetruireObjet(article);
    }

    std::unique_ptr<TInstantaneXi> instantane = std::move(transaction->FInstantane);
    transaction.reset();
    if (valider) {
        FNumerosLibres.Commit();
        FArticles.Commit();
    }
    // Only the hooks present when the level opened have a level to end.
    for (size_t i = 0; i < instantane->EtatsHooks.size(); ++i) {
        TObject* etat = instantane->EtatsHooks[i].get();
        if (valider)
            FHooks[i]->Commit(etat);
        else
            FHooks[i]->Rollback(etat);
        instantane->EtatsHooks[i].reset();
    }
    if (!valider) {
        FNumerosLibres.Rollback();
        CopierEtat(*instantane, TSensCopie::DepuisInstantane);
        FArticles.Rollback();
    }
}
