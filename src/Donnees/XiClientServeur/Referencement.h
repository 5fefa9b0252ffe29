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

#include <functional>

class TXiClientServeur_;

// The article numbers a reference may not designate, even when they exist.
class TListeValInterdites {
public:
    // Once each.
    void Ajouter(quint32 valeur) {
        if (!FValeurs.contains(valeur)) FValeurs.append(valeur);
    }
    bool Contient(quint32 valeur) const { return FValeurs.contains(valeur); }
    // In the order forbidden.
    const QList<quint32>& Valeurs() const { return FValeurs; }

private:
    QList<quint32> FValeurs;
};

class TReferencement : public TObject {
    ORVO_CLASSE(TReferencement, TObject)

public:
    // Made by the referencing table (TXiClientServeur_::DeclarerReferencement).
    // The field must be a Cardinal of the referencing table's record.
    TReferencement(TXiClientServeur_& owner, TInfoChamp& champ, TXiClientServeur_& destination, bool nullAutorise);

    // The record's reference designates an existing article that is not
    // forbidden, or is 0 and the reference or its table allows no article.
    // numeroArticle: the number the record has, or is about to get: an
    // article may reference itself. True once the referenced table is gone.
    bool Valide(const void* donnees, quint32 numeroArticle = 0) const;
    // The number the record's field holds.
    quint32 NumeroReference(const void* donnees) const;
    // Renumbers the record's reference (from one copy of a base to another,
    // say): the field becomes what traduire answers for the referenced table
    // (nullptr once gone) and the number the field holds.
    using TFonctionTraduction = std::function<quint32(TXiClientServeur_* destination, quint32 numero)>;
    void Traduire(void* donnees, const TFonctionTraduction& traduire) const;
    // From now on, creating or changing the reference to that number is
    // refused. Articles that hold it already keep it.
    void InterdireValeur(quint32 numero) { FValeursInterdites.Ajouter(numero); }
    const TListeValInterdites& ValeursInterdites() const { return FValeursInterdites; }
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
    // Every table the reference may designate: the referenced one, none once
    // it is gone.
    QList<TXiClientServeur_*> TablesDestination() const {
        return FTableDest ? QList<TXiClientServeur_*>{FTableDest} : QList<TXiClientServeur_*>();
    }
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
    TListeValInterdites FValeursInterdites;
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
