#pragma once
// The serialisers of article numbers. A number is local to one copy of a
// table, so it travels as the article's ident and is turned back into the
// number of the reading side's copy; 0 (no article) travels as 0. A number
// that names no article, or an ident that names none on the reading side,
// raises EExceptionArticleInexistant: the value read is then 0, never a
// number of another article.
//
// The serialisers name their tables by network name (NomsTables.h); one read
// from a stream without a name, or naming a table the reading side does not
// hold, has no table, says so (NonResolu) and refuses every value.

#include "Donnees/NetReferences/SerialisateurCardinal.h"

#include <QList>

class TXiClientServeur_;

ORVO_CHAINE_RESSOURCE(NetReferences, ParametreGenreIntrouvable_S,
                      u"Le paramètre %s ne peut pas donner le genre d'un article : il est absent ou n'est pas "
                      u"d'un octet.")

// The number of an article of one table.
class TSerialisateurNumeroArticle : public TSerialisateurParametreCardinal {
    ORVO_SERIALISABLE(TSerialisateurNumeroArticle, TSerialisateurParametreCardinal)

public:
    explicit TSerialisateurNumeroArticle(bool libererAZero = true) : TSerialisateurParametreCardinal(libererAZero) {}
    // Borrowed: the table outlives the descriptions that use it.
    explicit TSerialisateurNumeroArticle(TXiClientServeur_& table) : FTable(&table) {}

    TXiClientServeur_* Table() const { return FTable; }
    QString NonResolu() const override { return FNonResolu; }

    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;

    // The table's network name (a string).
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // "Classe", then "NomTable".
    void Tracer(IFormatter* formatter) override;

private:
    TXiClientServeur_& TableLiee() const;

    TXiClientServeur_* FTable = nullptr;
    QString FNonResolu;  // the table named that the reading side does not hold
};

// The number of an article whose table depends on a kind, the value of
// another parameter of the same call (a one-byte enumeration).
class TConteneurNumeroEtGenreArticle : public TConteneurParametreCardinal {
    ORVO_CLASSE(TConteneurNumeroEtGenreArticle, TConteneurParametreCardinal)

public:
    // The kind's container is the manager's, like the container itself.
    TConteneurNumeroEtGenreArticle(const QString& nom, TConteneurParametre& conteneurGenre)
        : TConteneurParametreCardinal(nom), FConteneurGenreArticle(&conteneurGenre) {}

    quint8 ValeurGenre() const { return *static_cast<const quint8*>(FConteneurGenreArticle->AdresseValeur()); }

    TConteneurParametre* FConteneurGenreArticle;
};

// The kind (one byte) then the number as a Cardinal: an ident when a table
// is given for the kind, the number unchanged for a kind without table
// (declared without one, or beyond the kinds declared).
class TSerialisateurNumeroEtGenreArticle : public TSerialisateurParametreCardinal {
    ORVO_SERIALISABLE(TSerialisateurNumeroEtGenreArticle, TSerialisateurParametreCardinal)

public:
    explicit TSerialisateurNumeroEtGenreArticle(bool libererAZero = true)
        : TSerialisateurParametreCardinal(libererAZero) {}
    // The kind parameter by its full name; the table of each kind (borrowed,
    // nullptr for none), from the kind 0.
    TSerialisateurNumeroEtGenreArticle(const QString& nomParametreGenre, QList<TXiClientServeur_*> tables)
        : FNomParametreGenre(nomParametreGenre), FTables(std::move(tables)) {}

    const QString& NomParametreGenre() const { return FNomParametreGenre; }
    const QList<TXiClientServeur_*>& Tables() const { return FTables; }
    QString NonResolu() const override { return FNonResolu; }

    // Finds the kind parameter; one that is missing, or not one byte wide,
    // raises NetReferences_RS_ParametreGenreIntrouvable_S.
    void ResoudreParametres(TInfosParametresParNomComplet& dictionnaire) override;
    // Linked to the manager's container of the kind parameter; raises
    // NetReferences_RS_ParametreGenreIntrouvable_S before ResoudreParametres.
    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) override;
    // When the kind is sent too, it is taken from the frame first: the number
    // is written with it.
    void ExtraireDuCadre(TCadreAppel& cadre, quint32 mot, TConteneurParametre& conteneur) override;
    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 GetTailleMinimale(bool) override { return 5; }

    // The kind parameter's full name, the count of kinds (4 bytes), then each
    // table's network name, empty for none.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // "Classe", "InfoParametreGenre", then "Tables" with one "Table" per kind
    // (the network name, or "NIL").
    void Tracer(IFormatter* formatter) override;

private:
    TXiClientServeur_* TableDuGenre(quint8 genre) const { return genre < FTables.size() ? FTables[genre] : nullptr; }

    QString FNomParametreGenre;
    TInfoParametreServiceInvocable* FParametreGenre = nullptr;  // borrowed, once resolved
    QList<TXiClientServeur_*> FTables;
    QString FNonResolu;  // a table named that the reading side does not hold
};

void DeclarerSerialisateursNumeroArticle();
