#pragma once
// The publisher of the standard event families:
//   "API", object reference [, operation [, article]]   changes of data
//   "HEBDO", operation [, article] | operation, id1, id2  timetable operations
// with a counter that silences every "API" event (InhiberAffichage) and a
// counter that subclasses read to block notifications (BloquerApi), and the
// reading of the rest of a path that a callback receives.

#include "Objets/Publication/Publisher.h"

// The first words of the standard families.
inline const QString cMotApplication = QStringLiteral("APPLICATION");
inline const QString cMotBase = QStringLiteral("BASE");
inline const QString cMotXics = QStringLiteral("XICS");
inline const QString cMotParamBase = QStringLiteral("PARAMBASE");
inline const QString cMotApi = QStringLiteral("API");
inline const QString cMotHebdo = QStringLiteral("HEBDO");
inline const QString cMotRessource = QStringLiteral("RESSOURCE");

enum TypeOperation {
    cNotifGenerique,
    cNotifAvantCreation,
    cNotifApresCreation,
    cNotifAvantModification,
    cNotifApresModification,
    cNotifAvantSuppression,
    cNotifApresSuppression,
};

enum TypeOperationAPIHebdo {
    cNotifAnnulationCours,
    cNotifApresModifSubstitut,
    cNotifAvantSupprSubstitut,
    cNotifApresSupprSubstitut,
};

enum TypeOperationOuverture {
    cNotifAvantOuverture,
    cNotifApresOuverture,
    cNotifAvantFermeture,
    cNotifApresFermeture,
};

// The word of an operation in a path ("AvantCreation", "NotifAnnulation", ...).
QString MotOperation(TypeOperation operation);
QString MotOperation(TypeOperationAPIHebdo operation);
QString MotOperation(TypeOperationOuverture operation);

class TPublisherStd : public TPublisher {
    ORVO_CLASSE(TPublisherStd, TPublisher)

public:
    // "API", the object reference, then the operation's word when it is not
    // cNotifGenerique or the article is not 0, then the article in decimal
    // when it is not 0.
    static QStringList EvenementApi(const QString& objetRef, TypeOperation operation, quint32 id);
    // "API" followed by the words.
    static QStringList EvenementApi(const QStringList& mots);
    // Nothing while NotificationsBloquees.
    void NotifierApi(const QString& objetRef, TypeOperation operation, quint32 id, void* arg);

    // "HEBDO", the operation's word, then the article in decimal when not 0.
    static QStringList EvenementApiHebdo(TypeOperationAPIHebdo operation, quint32 id);
    // "HEBDO", the operation's word, both numbers in decimal.
    static QStringList EvenementApiHebdo(TypeOperationAPIHebdo operation, quint32 id1, quint32 id2);
    // Nothing while NotificationsBloquees.
    void NotifierApiHebdo(TypeOperationAPIHebdo operation, quint32 id, void* arg);
    void NotifierApiHebdo(TypeOperationAPIHebdo operation, quint32 id1, quint32 id2, void* arg);

    // Calls nest: the "API" events reach nobody, not even the subscribers of
    // every event, until DesinhiberAffichage has been called as many times.
    void InhiberAffichage();
    void DesinhiberAffichage();

    void BloquerApi() { ++FCompteurBlocageApi; }
    void DebloquerApi() {
        if (FCompteurBlocageApi > 0) --FCompteurBlocageApi;
    }
    bool GetBlocageApi() const { return FCompteurBlocageApi > 0; }
    // Whether NotifierApi and NotifierApiHebdo notify nothing; subclasses answer.
    virtual bool NotificationsBloquees() = 0;

    // ---- the rest of a path, as a callback receives it
    // The operation whose word is exactly that one, else cNotifGenerique.
    static TypeOperation QuelleOperation(const QString& mot);
    // The word as a decimal Cardinal (as EvenementApi writes it), else 0.
    static quint32 QuelArticle(const QString& mot);
    // QuelArticle of the first word; 0 for none.
    static quint32 Article(const QStringList& mots);
    // The operation of the first word, the article of the second (0 when missing).
    static TypeOperation OpEtArticle(const QStringList& mots, quint32& article);
    // Table name, operation, article.
    static TypeOperation NetXiOpEtArticle(const QStringList& mots, quint32& article, QString& nomTable);
    // The operation of the first word, the second as the parameter's name
    // (empty when missing).
    static TypeOperation OpEtParametre(const QStringList& mots, QString& nomParametre);

private:
    qint32 FCompteurInhibationAffichage = 0;
    qint32 FCompteurBlocageApi = 0;
};
