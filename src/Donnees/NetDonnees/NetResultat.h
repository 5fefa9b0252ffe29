#pragma once
// The results that the operations of network tables give back: errors about
// one table, some with the text of the index that refused a change.
// Results travel, so they keep the table's name, never the table.

#include "Objets/Noyau/OptionsDynamiques.h"
#include "Objets/Serialisation/Resultat.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(NetResultat, ArticleInexistant, u"Article Inexistant")
ORVO_CHAINE_RESSOURCE(NetResultat, CreationImpossible, u"Cet article existe déjà")
ORVO_CHAINE_RESSOURCE(NetResultat, ModificationImpossible, u"Modification impossible")
ORVO_CHAINE_RESSOURCE(NetResultat, SuppressionImpossible, u"Suppression impossible")
ORVO_CHAINE_RESSOURCE(NetResultat, ArticleParDefaut, u"Le traitement n'est pas autorisé sur un article par défaut")
ORVO_CHAINE_RESSOURCE(NetResultat, DetailIndex_SS, u": %s (%s)")

class TResultatBase : public TErreur_ {
    ORVO_SERIALISABLE(TResultatBase, TErreur_)

public:
    using TErreur_::TErreur_;
};

class TResultatBaseOperationTable : public TResultatBase {
    ORVO_SERIALISABLE(TResultatBaseOperationTable, TResultatBase)

public:
    using TResultatBase::TResultatBase;
    // The network name of the table concerned.
    explicit TResultatBaseOperationTable(const QString& nomTable) : FNomTable(nomTable) {}

    const QString& NomTable() const { return FNomTable; }

private:
    QString FNomTable;
};

class TResultatBaseArticleInexistant : public TResultatBaseOperationTable {
    ORVO_SERIALISABLE(TResultatBaseArticleInexistant, TResultatBaseOperationTable)

public:
    using TResultatBaseOperationTable::TResultatBaseOperationTable;
    QString GetMessage() override { return NetResultat_RS_ArticleInexistant.Texte(); }
};

class TResultatBaseSuppressionImpossible : public TResultatBaseOperationTable {
    ORVO_SERIALISABLE(TResultatBaseSuppressionImpossible, TResultatBaseOperationTable)

public:
    using TResultatBaseOperationTable::TResultatBaseOperationTable;
    QString GetMessage() override { return NetResultat_RS_SuppressionImpossible.Texte(); }
};

class TResultatBaseArticleParDefaut : public TResultatBaseOperationTable {
    ORVO_SERIALISABLE(TResultatBaseArticleParDefaut, TResultatBaseOperationTable)

public:
    using TResultatBaseOperationTable::TResultatBaseOperationTable;
    QString GetMessage() override { return NetResultat_RS_ArticleParDefaut.Texte(); }
};

// A change refused by an index, whose text it keeps.
class TResultatBaseInfosIndex : public TResultatBaseOperationTable {
    ORVO_SERIALISABLE(TResultatBaseInfosIndex, TResultatBaseOperationTable)

public:
    using TResultatBaseOperationTable::TResultatBaseOperationTable;
    TResultatBaseInfosIndex(const QString& nomTable, const QString& infosIndex)
        : TResultatBaseOperationTable(nomTable), FInfosIndex(infosIndex) {}

    const QString& InfosIndex() const { return FInfosIndex; }
    bool AvecDetail() const { return !FInfosIndex.isEmpty(); }

    // The inherited content, then the index's text.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    // The message, followed by the index's text and the table's name when
    // there is a text and the developer option asks for class names.
    QString MessageAvecDetail(const QString& message, const TypeOptionsDynamiques& options = OptionsDynamiques);

private:
    QString FInfosIndex;
};

class TResultatBaseCreationImpossible : public TResultatBaseInfosIndex {
    ORVO_SERIALISABLE(TResultatBaseCreationImpossible, TResultatBaseInfosIndex)

public:
    using TResultatBaseInfosIndex::TResultatBaseInfosIndex;
    QString GetMessage() override { return MessageAvecDetail(NetResultat_RS_CreationImpossible.Texte()); }
};

class TResultatBaseModificationImpossible : public TResultatBaseInfosIndex {
    ORVO_SERIALISABLE(TResultatBaseModificationImpossible, TResultatBaseInfosIndex)

public:
    using TResultatBaseInfosIndex::TResultatBaseInfosIndex;
    QString GetMessage() override { return MessageAvecDetail(NetResultat_RS_ModificationImpossible.Texte()); }
};

// Declares the results with their factories.
void DeclarerNetResultat();
