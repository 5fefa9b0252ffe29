/*
 * Writes an index's text after the inherited content of a table-operation result and reads it
 * back, and appends it with the table's name to the message on request. DeclarerNetResultat
 * declares each of the result classes in this file.
 */
#include "Donnees/NetDonnees/NetResultat.h"

#include "Plateforme/Rtl/Format.h"

void TResultatBaseInfosIndex::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TResultatBaseOperationTable::Serialiser(formatter, format);
    formatter->WriteString(FInfosIndex);
}

void TResultatBaseInfosIndex::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TResultatBaseOperationTable::Deserialiser(formatter, format);
    // Cleared first so that a failed read leaves an empty text, which AvecDetail counts as no
    // detail.
    FInfosIndex.clear();
    if (LectureReussie(formatter)) formatter->ReadString(FInfosIndex);
}

QString TResultatBaseInfosIndex::MessageAvecDetail(const QString& message, const TypeOptionsDynamiques& options) {
    if (!AvecDetail() || !options.NomsClassesDansMessages) return message;
    const QString table = NomTable().isEmpty() ? QStringLiteral("???") : NomTable();
    return message + Format(NetResultat_RS_DetailIndex_SS.Texte(), {FInfosIndex, table});
}

void DeclarerNetResultat() {
    TResultatBase::DeclarerMetaInfoClasse();
    TResultatBaseOperationTable::DeclarerMetaInfoClasse();
    TResultatBaseArticleInexistant::DeclarerMetaInfoClasse();
    TResultatBaseInfosIndex::DeclarerMetaInfoClasse();
    TResultatBaseCreationImpossible::DeclarerMetaInfoClasse();
    TResultatBaseModificationImpossible::DeclarerMetaInfoClasse();
    TResultatBaseSuppressionImpossible::DeclarerMetaInfoClasse();
    TResultatBaseArticleParDefaut::DeclarerMetaInfoClasse();
}
