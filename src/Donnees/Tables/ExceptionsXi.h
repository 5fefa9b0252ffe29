#pragma once
// Raised by the reads that expect an existing article.

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

ORVO_CHAINE_RESSOURCE(XiObj, ArticleInexistant, u"Article inexistant")

class TXi_;

class EExceptionArticleInexistant : public Exception {
    ORVO_EXCEPTION(EExceptionArticleInexistant, Exception)

public:
    // "Article inexistant", preceded by the table's class name and a blank
    // when the table's developer options ask for class names in messages.
    EExceptionArticleInexistant(const TXi_* table, quint32 numero);

    const TXi_* Table() const { return FTable; }
    quint32 Numero() const { return FNumero; }

private:
    const TXi_* FTable = nullptr;  // borrowed: may be gone when the exception is read
    quint32 FNumero = 0;
};
