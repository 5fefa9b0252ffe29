/*
 * Builds the messages of the creation and referenced-deletion exceptions. Class names and
 * referencing articles are added only when the table's options ask for class names in messages.
 */
#include "Donnees/XiClientServeur/ExceptionsXiCS.h"

#include "Donnees/XiClientServeur/XiClientServeur.h"

EExceptionCreationImpossible::EExceptionCreationImpossible(const TXi_& table)
    : Exception(table.Options().NomsClassesDansMessages
                    ? XiCS_RS_ErreurCreation.Texte() + QStringLiteral("\n\r") + table.ClassName()
                    : XiCS_RS_ErreurCreation.Texte()) {}

EExceptionReferencementArticleSurSuppression::EExceptionReferencementArticleSurSuppression(
    const TXiClientServeur_& table, quint32 numero)
    : Exception(XiCS_RS_SuppressionArticleReference.Texte()), FTable(&table), FNumeroArticle(numero) {
    // Without class names, the message stays the plain resource text and FReferencements stays
    // empty.
    if (!table.Options().NomsClassesDansMessages) return;
    QString message = Message();
    if (!table.ReferencesEntrantes().isEmpty()) message += QStringLiteral(" :");
    for (const TReferencement* referencement : table.ReferencesEntrantes()) {
        // Passing true leaves out an article that references itself, so it is not listed as
        // holding the deletion back.
        const QList<quint32> numeros = referencement->ListeNumerosReferencant(table, numero, true);
        if (numeros.isEmpty()) continue;
        // The first listed reference follows a space and later ones a comma, as in " : A[3, 7],
        // B[2]".
        message += FReferencements.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ");
        message += referencement->ToStringAvecNumeros(numeros);
        FReferencements.append(referencement);
    }
    SetMessage(message);
}
