#pragma once
// The failures of client-server tables that reach their callers as
// exceptions: a change refused through a table that must not refuse
// silently, and the deletion of an article that others still reference.

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Exceptions.h"

#include <QList>

ORVO_CHAINE_RESSOURCE(XiCS, ErreurModification, u"Erreur : modification de l'article impossible")
ORVO_CHAINE_RESSOURCE(XiCS, ErreurCreation, u"Erreur : création de l'article impossible")
ORVO_CHAINE_RESSOURCE(XiCS, ErreurSuppression, u"Erreur : suppression de l'article impossible")
ORVO_CHAINE_RESSOURCE(XiCS, SuppressionArticleReference, u"Tentative de suppression d'un article référencé")

class TXi_;
class TXiClientServeur_;
class TReferencement;

class EExceptionModificationImpossible : public Exception {
    ORVO_EXCEPTION(EExceptionModificationImpossible, Exception)

public:
    EExceptionModificationImpossible() : Exception(XiCS_RS_ErreurModification.Texte()) {}
};

class EExceptionCreationImpossible : public Exception {
    ORVO_EXCEPTION(EExceptionCreationImpossible, Exception)

public:
    // With class names in messages (the table's developer options), the
    // table's class name follows on a line of its own.
    explicit EExceptionCreationImpossible(const TXi_& table);
};

// A deletion refused by a hook of the table.
class EExceptionSuppressionImpossible : public Exception {
    ORVO_EXCEPTION(EExceptionSuppressionImpossible, Exception)

public:
    EExceptionSuppressionImpossible() : Exception(XiCS_RS_ErreurSuppression.Texte()) {}
};

class EExceptionReferencementArticleSurSuppression : public Exception {
    ORVO_EXCEPTION(EExceptionReferencementArticleSurSuppression, Exception)

public:
    // With class names in messages (the table's developer options), the
    // message names each reference that holds the article, with the numbers
    // of the articles that do, and Referencements lists those references;
    // otherwise the message is the plain text and the list is empty.
    EExceptionReferencementArticleSurSuppression(const TXiClientServeur_& table, quint32 numero);

    // Borrowed, like the table: both may be gone when the exception is read.
    const QList<const TReferencement*>& Referencements() const { return FReferencements; }
    const TXiClientServeur_* Table() const { return FTable; }
    quint32 NumeroArticle() const { return FNumeroArticle; }

private:
    QList<const TReferencement*> FReferencements;
    const TXiClientServeur_* FTable = nullptr;
    quint32 FNumeroArticle = 0;
};
