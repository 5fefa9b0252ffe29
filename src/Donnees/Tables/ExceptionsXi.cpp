/*
 * Builds the message for a missing article and keeps the table and the article number for
 * handlers.
 */
#include "Donnees/Tables/ExceptionsXi.h"

#include "Donnees/Tables/Xi.h"

namespace {

QString MessageArticleInexistant(const TXi_* table) {
    const QString texte = XiObj_RS_ArticleInexistant.Texte();
    // A null table, or options that are off, give the bare resource text.
    if (table && table->Options().NomsClassesDansMessages) return table->ClassName() + u' ' + texte;
    return texte;
}

}  // namespace

EExceptionArticleInexistant::EExceptionArticleInexistant(const TXi_* table, quint32 numero)
    : Exception(MessageArticleInexistant(table)), FTable(table), FNumero(numero) {}
