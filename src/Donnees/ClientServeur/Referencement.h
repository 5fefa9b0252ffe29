#pragma once
// A reference from a Cardinal field of a client-server table's records to the
// article numbers of a table (another, or the same one). The referencing
// table refuses to create an article, or to change its reference, when the
// reference designates no article; the referenced table refuses to delete
// with a check (SupprimerAvecControle) an article that some article
// references. An article that references itself holds nothing back.
//
// The articles that reference a number are found by a search, not a scan:
// through a plain index of the referencing table whose first key is the
// field (a unique one first), or, when it has none, through one made for the
// reference.

#include "Donnees/Index/IndexComparaison.h"

#include <QList>
#include <QString>

class TXiClientServeur_;

class TReferencement : public TObject {
    ORVO_CLASSE(TReferencement, TObject)

public:
    // Made by the referencing table (TXiClientServeur_::DeclarerReferencement).
    // The field must be a Cardinal of the referencing table's record.
    TReferencement(TXiClientServeur_& owner, TInfoChamp& champ, TXiClientServeur_& destination, bool nullAutorise);

    // The record's reference designates an existing article, or is 0 and the
    // reference or its table allows no article. numeroArticle: the number the
    // record has, or is about to get: an article may reference itself. True
    // once the referenced table is gone.
    bool Valide(const void* donnees, quint32 numeroArticle = 0) const;
    // The number the record's field holds.
    quint32 NumeroReference(const void* donnees) const;
    bool MemeValeur(const void* donnees1, const void* donnees2) const {
        return NumeroReference(donnees1) == NumeroReference(donnees2);
    }
    bool AutoReference() const { return FTableDest == &FOwner; }
    // The articles of the referencing table that reference article numero of
    // table, in the search index's order: none when table is not the
    // referenced one or numero is 0. With ignorerAutoReference, article
    // numero itself is left out of a reference into its own table.
    QList<quint32> ListeNumerosReferencant(const TXiClientServeur_& table, quint32 numero,
                                           bool ignorerAutoReference) const;

    // "TXiAffectations : (null_ok) NumeroUtilisateur -> TXiUtilisateurs";
    // "NIL" for a referenced table that is gone.
    QString ToString() const;
    // The text form, then "[" the numbers separated by ", " "]".
    QString ToStringAvecNumeros(const QList<quint32>& numeros) const;

    TXiClientServeur_& Owner() const { return FOwner; }
    const TInfoChamp& Champ() const { return FChamp; }
    // nullptr once the referenced table is gone.
    TXiClientServeur_* TableDestination() const { return FTableDest; }
    bool NullAutorise() const { return FNullAutorise; }
    TIndexComparaison_& IndexRecherche() const { return *FIndexRecherche; }

private:
    friend class TXiClientServeur_;  // tells a reference that its referenced table goes

    static TIndexComparaison_* TrouverOuCreerIndex(TXiClientServeur_& owner, TInfoChamp& champ);

    TInfoChamp& FChamp;
    TXiClientServeur_& FOwner;
    TXiClientServeur_* FTableDest;
    bool FNullAutorise;
    TIndexComparaison_* FIndexRecherche;  // a hook of the referencing table, which owns it
};

// The index a reference makes on its field when its table has none to search.
class TIndexComparaisonInterne_ : public TIndexComparaison_ {
    ORVO_CLASSE(TIndexComparaisonInterne_, TIndexComparaison_)

public:
    using TIndexComparaison_::TIndexComparaison_;

    QString ToString() const override {
        return QStringLiteral("IndexReferencement : ") + TIndexComparaison_::ToString();
    }
};
