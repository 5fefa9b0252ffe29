#pragma once
// The table whose articles a server shares with its clients. Article
// numbers differ from one copy of a table to another, so each record carries
// an ident, the Cardinal field named "ident", the same in every copy. The
// table keeps the counter that idents are taken from (NouvelIdent: whoever
// creates an article gives it its ident, the network tables through their
// persistence), indexes them, and translates between idents and numbers. A
// record without such a field has no ident.
//
// The table also declares references from its Cardinal fields to other
// tables (DeclarerReferencements, called by the container once all its
// tables exist): it refuses an article whose reference designates no article,
// and refuses to delete with a check an article still referenced.
//
// Changes that must go further than memory go through the persistence that
// the network tables attach (IXiClientServeur).

#include "Donnees/XiClientServeur/AssocParGenreValeurEtTable.h"
#include "Donnees/XiClientServeur/PersistanceXi.h"
#include "Donnees/XiClientServeur/Referencement.h"
#include "Donnees/Curseurs/XiCourant.h"

#include <QList>

#include <vector>

class THookReferencements;

// The snapshot of a level also keeps the ident counter; tables that keep
// more derive from it.
struct TInstantaneXiClientServeur : TInstantaneXi {
    quint32 CompteurIdents = 0;
};

class TXiClientServeur_ : public TXiCourant, public virtual IXiClientServeur {
    ORVO_CLASSE(TXiClientServeur_, TXiCourant)

public:
    enum class TypeModeIndexIdent : quint8 { Aucun, Unique, NonUnique };

    explicit TXiClientServeur_(const TDescripteurArticle& descripteur,
                               const TypeOptionsDynamiques& options = OptionsDynamiques,
                               TypeModeIndexIdent modeIndexIdent = TypeModeIndexIdent::Unique);
    // Its references and those into it are unlinked: tables go in any order.
    ~TXiClientServeur_() override;

    // Called once by the container after all its tables exist.
    virtual void DeclarerReferencements() {}
    // Called on every table once a network base has been read.
    virtual void ApresLecture() {}

    // Idents. Conversions answer 0 for ident 0, article 0, an unknown ident,
    // a missing article, and in a table without an ident index.
    quint32 NumeroDepuisIdent(quint32 ident);
    quint32 IdentDepuisNumero(quint32 numero) const;
    // The same, raising EExceptionArticleInexistant for an unknown ident or a
    // missing article (0 still answers 0).
    quint32 NumeroDepuisIdentExistant(quint32 ident);
    quint32 IdentDepuisNumeroExistant(quint32 numero) const;
    // The next ident, from 1; a level rolled back gives its idents back.
    quint32 NouvelIdent();
    // When the table is read: the counter of the copy it comes from.
    void FixerCompteurIdents(quint32 valeur);
    // An ident that came from elsewhere: the next ones made here pass it.
    void DepasserIdent(quint32 ident) {
        if (ident > FCompteurIdents) FixerCompteurIdents(ident);
    }
    quint32 CompteurIdents() const { return FCompteurIdents; }
    // nullptr when the record has no ident.
    const TInfoChamp* ChampIdent() const { return FChampIdent; }
    // nullptr when the table has none.
    TIndexComparaison_* IndexIdent() const { return FIndexIdent; }

    // Every field of that name (each element of "Tab[*]") references the
    // article numbers of the table. nullAutorise: the field may hold 0 (no
    // article). A field that is not a Cardinal of the record raises.
    void DeclarerReferencement(const QString& champ, TXiClientServeur_& destination, bool nullAutorise);
    // Deletes article n unless an article references it
    // (EExceptionReferencementArticleSurSuppression); through the persistence
    // when one is attached. A missing article raises
    // EExceptionArticleInexistant, a deletion refused by a hook
    // EExceptionSuppressionImpossible.
    void SupprimerAvecControle(quint32 numero);
    // Whether some article references n (an article referencing itself does
    // not count), and how many do.
    bool EstReference(quint32 numero) const;
    qint32 NombreReferencants(quint32 numero) const;
    // 0 in every reference of the table stands for no article (off at
    // creation).
    bool NullAutorise() const { return FNullAutorise; }
    void AutoriserReferencesNulles(bool autorise) { FNullAutorise = autorise; }
    const std::vector<Possede<TReferencement>>& ReferencesSortantes() const { return FReferencesSortantes; }
    // Borrowed from the tables that reference this one.
    const QList<TReferencement*>& ReferencesEntrantes() const { return FReferencesEntrantes; }

    // The association of kinds of value to tables of the table's container,
    // given before DeclarerReferencements; borrowed, nil outside a container.
    TAssocParGenreValeurEtTable* AssocParGenreValeurEtTable() const { return FAssoc; }
    void DefinirAssocParGenreValeurEtTable(TAssocParGenreValeurEtTable* assoc) { FAssoc = assoc; }

    Ref<IPersistanceXi> GetPersistance() override { return FPersistance; }
    void SetPersistance(const Ref<IPersistanceXi>& persistance) override { FPersistance = persistance; }

    void CopierEtat(TInstantaneXi& instantane, TSensCopie sens) override;
    std::unique_ptr<TInstantaneXi> CreerInstantane() const override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
    // Raises unless the index is one of this table's: another table's would
    // read its key as a record of this one.
    void VerifierIndex(const TIndexComparaison_& index) const;

private:
    const TInfoChamp* FChampIdent = nullptr;
    quint32 FCompteurIdents = 0;
    TIndexComparaison_* FIndexIdent = nullptr;  // a hook: the table owns it
    TAssocParGenreValeurEtTable* FAssoc = nullptr;
    bool FNullAutorise = false;
    std::vector<Possede<TReferencement>> FReferencesSortantes;
    QList<TReferencement*> FReferencesEntrantes;
    THookReferencements* FHookReferencements = nullptr;  // once a reference is declared
    Ref<IPersistanceXi> FPersistance;
};
