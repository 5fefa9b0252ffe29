/*
 * Implements the table's changes and reads. The constructor builds the blank default article
 * outside every allocator. Creer, Modifier and Supprimer first clear the refusing hook, then ask
 * each hook present at the start of the call, in order. Once the change will go ahead, they open
 * the pending level and record what the current level needs to undo it before touching the article
 * list. Vider and Supprimer give articles up through LibererArticle, which frees them now or
 * leaves them to the open level. Reads find articles through ArticleSiExiste and fall back on the
 * blank article.
 */
#include "Donnees/Tables/Xi.h"

#include "Donnees/Tables/ExceptionsXi.h"
#include "Donnees/Tables/IndexCreation.h"
#include "Donnees/Tables/StatutXi.h"

#include <new>

// Frees with the same alignment as the operator new in the constructor; the two must match.
void TXi_::TLibererArticleDefaut::operator()(TArticleXi_* article) const {
    if (Classe->Finaliser) Classe->Finaliser(article);
    ::operator delete(article, std::align_val_t(size_t(Classe->Alignement)));
}

TXi_::TXi_(const TDescripteurArticle& descripteur, const TypeOptionsDynamiques& options)
    : TObjetInterfacable(false),
      FDescripteur(descripteur),
      FOptions(options),
      FAllocateurArticles(descripteur.ClasseArticle, 10),
      FAllocateurBackups(descripteur.ClasseArticle, 5),
      FAllocateurBufferTmp(descripteur.ClasseDonnees, 1),
      FArticleDefaut(nullptr, TLibererArticleDefaut{&FDescripteur.ClasseArticle}) {
    // The blank article is read for missing numbers: it must stay valid
    // whatever the allocator does with its elements.
    void* memoire = ::operator new(size_t(FDescripteur.ClasseArticle.Taille),
                                   std::align_val_t(size_t(FDescripteur.ClasseArticle.Alignement)));
    // The record is initialised before the unique_ptr takes it, so the deleter's Finaliser only
    // ever sees an initialised article.
    FDescripteur.ClasseArticle.Initialiser(memoire);
    FArticleDefaut.reset(static_cast<TArticleXi_*>(memoire));
    FIndexCreation.reset(new TIndexCreation_(*this));
}

TXi_::~TXi_() {
    // The journals and saved states of open levels are given back through
    // the rollbacks; nothing of them may outlive the table.
    try {
        while (EnTransaction()) TXi_::Rollback();
    } catch (...) {
        // Out of memory while undoing: the table goes all the same, and its
        // allocators take every article and copy with them.
    }
    FIndexCreation.reset();
    while (!FHooks.empty()) FHooks.pop_back();
}

void TXi_::InitialiserArticle(void*) {}
bool TXi_::ModificationPermise(quint32) { return true; }
bool TXi_::SuppressionPermise(quint32) { return true; }

THookXi* TXi_::AjouterHook(Possede<THookXi> hook) {
    if (!FNiveaux.empty()) throw Exception(QStringLiteral("Ajout d'un hook à une table en transaction"));
    FHooks.push_back(std::move(hook));
    return FHooks.back().get();
}

quint32 TXi_::Creer(const void* donnees) {
    FHookRefusant = nullptr;
    // The free set's first item is its smallest number. Example: with articles 1, 3 and 4 live and
    // 2 free, the new number is 2; with none free it is count + 1.
    const quint32 numero = FNumerosLibres.Count() > 0 ? FNumerosLibres.GetItemDirect(0) : FNombreArticles + 1;
    // Hooks added during a pass are not asked in it.
    const size_t nbHooks = FHooks.size();
    for (size_t i = 0; i < nbHooks; ++i) {
        if (!FHooks[i]->AvantCreation(numero, donnees)) {
            FHookRefusant = FHooks[i].get();
            FStatut = StatutXi::CreationRefusee;
            return 0;
        }
    }
    // The level opens only once every hook has agreed, so a refused creation leaves the pending
    // levels as they were.
    OuvrirNiveauEnAttente();
    // The free number is taken only after the hooks accept, so a refusal keeps it free.
    if (FNumerosLibres.Count() > 0) FNumerosLibres.Delete(0);
    auto* article = static_cast<TArticleXi_*>(FAllocateurArticles.AllouerObjet());
    article->FNumero = numero;
    FDescripteur.Copier(donnees, DonneesArticle(article));
    // The mark lets a rollback free the article and spares a later Modifier in the same level a
    // saved copy.
    if (TransactionCourante()) MarquerCree(article);
    // A slot can outlive its number: deleting the highest article leaves a nil slot without
    // freeing the number. Example: after deleting article 3 of 3, the next creation gets 3 and
    // refills slot 2 here instead of appending.
    if (numero <= quint32(FArticles.Count())) {
        Q_ASSERT(!FArticles.Article(qint32(numero - 1)));
        FArticles.Remplacer(qint32(numero - 1), article);
    } else {
        FArticles.Ajouter(article);
    }
    ++FNombreArticles;
    for (size_t i = 0; i < nbHooks; ++i) FHooks[i]->ApresCreation(numero);
    FStatut = StatutXi::Cree;
    return numero;
}

bool TXi_::Modifier(quint32 numero, const void* donnees) {
    FHookRefusant = nullptr;
    TArticleXi_* article = ArticleSiExiste(numero);
    if (!article) {
        FStatut = StatutXi::ModificationInexistant;
        return false;
    }
    void* stocke = DonneesArticle(article);
    const size_t nbHooks = FHooks.size();
    for (size_t i = 0; i < nbHooks; ++i) {
        if (!FHooks[i]->AvantModification(numero, stocke, donnees)) {
            FHookRefusant = FHooks[i].get();
            FStatut = StatutXi::ModificationRefusee;
            return false;
        }
    }
    OuvrirNiveauEnAttente();
    // Only an article's first change in a level makes a copy; later ones find the level's mark and
    // save nothing.
    if (TransactionCourante()) SauverAvantModification(article);
    // The caller may pass the stored record itself, and then there is nothing to copy.
    if (donnees != stocke) FDescripteur.Copier(donnees, stocke);
    for (size_t i = 0; i < nbHooks; ++i) FHooks[i]->ApresModification(numero);
    FStatut = StatutXi::Fait;
    return true;
}

bool TXi_::Supprimer(quint32 numero) {
    FHookRefusant = nullptr;
    TArticleXi_* article = ArticleSiExiste(numero);
    if (!article) {
        FStatut = StatutXi::SuppressionInexistant;
        return false;
    }
    // Unlike Creer and Modifier, the pending level opens before the hooks are asked, so it is open
    // even when one of them refuses.
    OuvrirNiveauEnAttente();
    const size_t nbHooks = FHooks.size();
    for (size_t i = 0; i < nbHooks; ++i) {
        if (!FHooks[i]->AvantSuppression(numero, DonneesArticle(article))) {
            // The article stays: the caller must not believe it gone.
            FHookRefusant = FHooks[i].get();
            FStatut = StatutXi::SuppressionRefusee;
            return false;
        }
    }
    // Free numbers all lie below the highest live number, which is count +
    // free numbers. Deleting the highest one frees none, and leaves free no
    // number above the next highest.
    const quint32 plusHaut = FNombreArticles + quint32(FNumerosLibres.Count());
    if (numero < plusHaut) {
        FNumerosLibres.Add(numero);
    } else {
        // When the deleted article is the only one, suivant is 0 and every free number is dropped.
        const quint32 suivant = FNombreArticles > 1 ? FIndexCreation->NumeroAuRang(qint32(FNombreArticles - 1)) : 0;
        while (FNumerosLibres.Count() > 0 && FNumerosLibres.GetItemDirect(FNumerosLibres.Count() - 1) > suivant)
            FNumerosLibres.Delete(FNumerosLibres.Count() - 1);
    }
    // The slot is cleared through the list, whose journal puts the article back on rollback.
    FArticles.Remplacer(qint32(numero - 1), nullptr);
    LibererArticle(article, TransactionCourante());
    for (size_t i = 0; i < nbHooks; ++i) FHooks[i]->ApresSuppression(numero);
    --FNombreArticles;
    FStatut = StatutXi::Fait;
    return true;
}

void TXi_::Vider() {
    OuvrirNiveauEnAttente();
    const size_t nbHooks = FHooks.size();
    // Hooks are only told; none can refuse emptying the table.
    for (size_t i = 0; i < nbHooks; ++i) FHooks[i]->SurVider();
    // Inside a level, each article goes through LibererArticle so the level can bring it back;
    // outside one, the allocator drops them all at once.
    if (TInfosTransaction* transaction = TransactionCourante()) {
        for (qint32 i = 0; i < FArticles.Count(); ++i)
            if (TArticleXi_* article = FArticles.Article(i)) LibererArticle(article, transaction);
    } else {
        FAllocateurArticles.DetruireTousLesObjets();
    }
    FNumerosLibres.Clear();
    FArticles.Clear();
    FNombreArticles = 0;
}

bool TXi_::Lire(quint32 numero, void* donnees) const {
    const TArticleXi_* article = ArticleSiExiste(numero);
    // The caller's record is always overwritten, with the blank record when the number is missing.
    FDescripteur.Copier(DonneesArticle(article ? article : FArticleDefaut.get()), donnees);
    return article != nullptr;
}

TArticleXi_* TXi_::ArticleAbsent(quint32 numero, TypeModeArticle mode) const {
    switch (mode) {
        case maNil:
            return nullptr;
        case maException:
            throw EExceptionArticleInexistant(this, numero);
        case maDefaut:
            break;
    }
    // maDefaut ends here.
    return FArticleDefaut.get();
}

QList<quint32> TXi_::ListeNumeros() const {
    QList<quint32> numeros;
    // The count is exactly the number of non-nil slots.
    numeros.reserve(qsizetype(FNombreArticles));
    for (qint32 i = 0; i < FArticles.Count(); ++i)
        if (FArticles.Article(i)) numeros.append(quint32(i + 1));
    return numeros;
}

const TInfosChamps& TXi_::InfosChamps() const {
    // FInfosChamps is mutable so that the first const call can build it.
    if (!FInfosChamps) FInfosChamps = CreerInfosChamps(FDescripteur.TypeInfo);
    return *FInfosChamps;
}
