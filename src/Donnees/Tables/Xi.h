#pragma once
// The in-memory table of fixed-layout records (untyped; the typed tables are
// TXi<T>). Each record lives in an article known by its number, counted from
// 1; numbers freed by deletions are reused, lowest first. Every change is
// offered to the hooks first (indexes are hooks) and any of them may refuse
// it; operations report through Statut (StatutXi) and answer 0 or false
// instead of raising. Only reads that expect an existing article raise
// EExceptionArticleInexistant.
//
// Transactions nest: InitTrans only counts a level asked for; the real level,
// with a snapshot of the table's state, opens at the first change, and keeps
// only what undoes it (saved copies of modified records, the articles it
// created and those it deleted); the article list, the free numbers and the
// indexes keep their own journals in step. Rollback costs what the level
// changed, never the size of the table.
//
// Articles, saved copies and scratch records come from block allocators:
// a change allocates nothing else per article.
//
// Main thread only.

#include "Donnees/Tables/ArticleXi.h"
#include "Donnees/Tables/HookXi.h"
#include "Donnees/Tables/InfosTransaction.h"
#include "Donnees/Tables/ListeArticlesXi.h"
#include "Objets/Collections/AllocateurRawObjects.h"
#include "Objets/Collections/EnsembleArbreTransactionnel.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Noyau/OptionsDynamiques.h"
#include "Objets/Outils/PrechargementMemoire.h"
#include "Objets/Types/InfosChamps.h"

#include <QList>

#include <memory>
#include <vector>

class TIndexCreation_;

class TXi_ : public TObjetInterfacable {
    ORVO_CLASSE(TXi_, TObjetInterfacable)

public:
    // What Article answers for a missing number.
    enum TypeModeArticle : quint8 { maNil, maException, maDefaut };
    enum class TSensCopie { VersInstantane, DepuisInstantane };

    // options: the developer flags the table reads (index checks, class names
    // in messages), copied; tests pass their own.
    explicit TXi_(const TDescripteurArticle& descripteur, const TypeOptionsDynamiques& options = OptionsDynamiques);
    // Rolls back every open level, then frees the hooks, last added first.
    ~TXi_() override;

    // Copies the table's own state into a level's snapshot, or back from it.
    // Descendants that keep more state copy theirs too, in the snapshot they
    // make in CreerInstantane.
    virtual void CopierEtat(TInstantaneXi& instantane, TSensCopie sens);
    // End the innermost level asked for. Outside any, they raise.
    virtual void Commit();
    virtual void Rollback();
    // The new article's number, or 0 with status -2 when a hook refused.
    virtual quint32 Creer(const void* donnees);
    // False with status -4 for a missing number, -5 when a hook refused.
    virtual bool Modifier(quint32 numero, const void* donnees);
    // False with status -3 for a missing number, -6 when a hook refused.
    virtual bool Supprimer(quint32 numero);
    // Prepares a record for a new article; nothing here.
    virtual void InitialiserArticle(void* donnees);
    // True here; tables with protected numbers refuse them.
    virtual bool ModificationPermise(quint32 numero);
    virtual bool SuppressionPermise(quint32 numero);
    // Asks for a level: costs one counter until the next change.
    virtual TXi_& InitTrans();
    // Removes every article.
    virtual void Vider();
    // The snapshot object of a level.
    virtual std::unique_ptr<TInstantaneXi> CreerInstantane() const;

    // Copies article n into the record; for a missing number copies a blank
    // record and answers false.
    bool Lire(quint32 numero, void* donnees) const;
    // For a missing number: nullptr (maNil), raises (maException), or the
    // blank default article (maDefaut).
    TArticleXi_* Article(quint32 numero, TypeModeArticle mode) const {
        if (TArticleXi_* article = ArticleSiExiste(numero)) return article;
        return ArticleAbsent(numero, mode);
    }
    bool Existe(quint32 numero) const { return ArticleSiExiste(numero) != nullptr; }
    quint32 NombreArticles() const { return FNombreArticles; }
    // 0 for no table.
    static quint32 NombreArticles(const TXi_* table) { return table ? table->FNombreArticles : 0; }
    // The live numbers, ascending.
    QList<quint32> ListeNumeros() const;
    // Built on first use.
    const TInfosChamps& InfosChamps() const;
    void* DonneesArticle(TArticleXi_* article) const {
        return reinterpret_cast<char*>(article) + FDescripteur.PositionDonnees;
    }
    const void* DonneesArticle(const TArticleXi_* article) const {
        return reinterpret_cast<const char*>(article) + FDescripteur.PositionDonnees;
    }
    // The record of a live article; unchecked (asserted in checking builds).
    const void* DonneesNumero(quint32 numero) const {
        Q_ASSERT(Existe(numero));
        return DonneesArticle(FArticles.Article(qint32(numero - 1)));
    }

    // A walk that knows which articles it reads next asks for them ahead:
    // first the slot of an article, some steps later the article itself.
    void PrechargerCase(quint32 numero) const {
        if (numero != 0 && numero <= quint32(FArticles.Count())) PrechargerMemoire(FArticles.Adresse(qint32(numero - 1)));
    }
    void PrechargerArticle(quint32 numero) const {
        if (const TArticleXi_* article = ArticleSiExiste(numero)) PrechargerMemoire(DonneesArticle(article));
    }

    // A record of the table's type with the value of a new record, from the
    // scratch allocator; give it back with RendreTampon.
    void* PrendreTampon() { return FAllocateurBufferTmp.AllouerObjet(); }
    void RendreTampon(void* tampon) { FAllocateurBufferTmp.DetruireObjet(tampon); }

    // The table owns its hooks. A hook cannot join while a level is open: it
    // would have nothing to roll back.
    THookXi* AjouterHook(Possede<THookXi> hook);
    qint32 NombreHooks() const { return qint32(FHooks.size()); }
    THookXi* Hook(qint32 index) const { return FHooks[size_t(index)].get(); }

    qint32 Statut() const { return FStatut; }
    // The hook that refused the last change; nullptr when none did.
    THookXi* HookRefusant() const { return FHookRefusant; }
    TIndexCreation_& IndexCreation() const { return *FIndexCreation; }
    const TEnsembleArbre_Transactionnel& NumerosLibres() const { return FNumerosLibres; }

    // A level is asked for or open.
    bool EnTransaction() const { return FNiveauxEnAttente > 0 || !FNiveaux.empty(); }
    qint32 NiveauxEnAttente() const { return FNiveauxEnAttente; }
    qint32 NiveauxOuverts() const { return qint32(FNiveaux.size()); }

    const TDescripteurArticle& Descripteur() const { return FDescripteur; }
    const TypeOptionsDynamiques& Options() const { return FOptions; }
    const TAllocateurRawObjects& AllocateurArticles() const { return FAllocateurArticles; }
    const TAllocateurRawObjects& AllocateurBackups() const { return FAllocateurBackups; }

protected:
    // For tables whose cursor reports through the table's status.
    void FixerStatut(qint32 statut) { FStatut = statut; }
    // Opens the level asked for, if any: before any change of the table's
    // state, also of state that descendants keep (CopierEtat).
    void OuvrirNiveauEnAttente();

private:
    struct TLibererArticleDefaut {
        const TClasseAllouee* Classe;
        void operator()(TArticleXi_* article) const;
    };

    TArticleXi_* ArticleSiExiste(quint32 numero) const {
        if (numero == 0 || numero > FNombreArticles + quint32(FNumerosLibres.Count())) return nullptr;
        return FArticles.Article(qint32(numero - 1));
    }
    TArticleXi_* ArticleAbsent(quint32 numero, TypeModeArticle mode) const;
    TInfosTransaction* TransactionCourante() const { return FNiveaux.empty() ? nullptr : FNiveaux.back().get(); }
    TInfosTransaction* TransactionEnglobante() const {
        return FNiveaux.size() < 2 ? nullptr : FNiveaux[FNiveaux.size() - 2].get();
    }

    // Transactions (XiTransactions.cpp).
    void SauverAvantModification(TArticleXi_* article);
    void MarquerCree(TArticleXi_* article);
    // Gives an article up in the context of a level (nullptr: none).
    void LibererArticle(TArticleXi_* article, TInfosTransaction* transaction);
    void FermerNiveau(bool valider);

    TDescripteurArticle FDescripteur;
    TypeOptionsDynamiques FOptions;
    TAllocateurRawObjects FAllocateurArticles;
    TAllocateurRawObjects FAllocateurBackups;
    TAllocateurRawObjects FAllocateurBufferTmp;
    std::vector<std::unique_ptr<TInfosTransaction>> FNiveaux;  // opened levels, innermost last
    qint32 FNiveauxEnAttente = 0;
    quint32 FNombreArticles = 0;
    std::vector<Possede<THookXi>> FHooks;  // in the order added
    TListeArticlesXi FArticles;
    std::unique_ptr<TArticleXi_, TLibererArticleDefaut> FArticleDefaut;  // blank; never from the allocator
    TEnsembleArbre_Transactionnel FNumerosLibres;
    mutable std::unique_ptr<TInfosChamps> FInfosChamps;
    Possede<TIndexCreation_> FIndexCreation;
    THookXi* FHookRefusant = nullptr;
    qint32 FStatut = 0;
};
