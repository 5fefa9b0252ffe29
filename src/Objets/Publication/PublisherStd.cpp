/*
 * Builds and reads the word lists that name "API" and "HEBDO" events. Each operation enum maps to
 * its word through a table indexed by the enumerator. The Notifier wrappers build a path and pass
 * it to Notifier only when NotificationsBloquees is false. The display counter switches the "API"
 * prefix off and back on only at its first and last nested call. The parsers turn the words after
 * a prefix back into an operation, an article or a name.
 */
#include "Objets/Publication/PublisherStd.h"

#include <iterator>

namespace {

// Mot indexes this table by enumerator and QuelleOperation returns the found index as a
// TypeOperation, so the order must follow that enum.
const char16_t* const kMotsOperation[] = {u"NotifGenerique",    u"AvantCreation",    u"ApresCreation",
                                          u"AvantModification", u"ApresModification", u"AvantSuppression",
                                          u"ApresSuppression"};
// Indexed by TypeOperationAPIHebdo, in that enum's order.
const char16_t* const kMotsOperationHebdo[] = {u"NotifAnnulation", u"NotifApModifSubst", u"NotifAvSupprSubst",
                                               u"NotifApSupprSubst"};
const char16_t* const kMotsOperationOuverture[] = {u"NotifAvantOuverture", u"NotifApresOuverture",
                                                   u"NotifAvantFermeture", u"NotifApresFermeture"};

template <size_t N>
QString Mot(const char16_t* const (&mots)[N], int indice) {
    // An index outside the table gives an empty QString instead of reading past the array.
    return indice >= 0 && size_t(indice) < N ? QString::fromUtf16(mots[indice]) : QString();
}

}  // namespace

QString MotOperation(TypeOperation operation) { return Mot(kMotsOperation, operation); }
QString MotOperation(TypeOperationAPIHebdo operation) { return Mot(kMotsOperationHebdo, operation); }
QString MotOperation(TypeOperationOuverture operation) { return Mot(kMotsOperationOuverture, operation); }

// ---- paths

QStringList TPublisherStd::EvenementApi(const QString& objetRef, TypeOperation operation, quint32 id) {
    QStringList chemin{cMotApi, objetRef};
    // For example, ("X", cNotifGenerique, 0) gives {"API","X"}, while ("X", cNotifGenerique, 7)
    // gives {"API","X","NotifGenerique","7"}. The article therefore always stays the fourth word.
    if (operation != cNotifGenerique || id != 0) chemin.append(MotOperation(operation));
    if (id != 0) chemin.append(QString::number(id));
    return chemin;
}

QStringList TPublisherStd::EvenementApi(const QStringList& mots) { return QStringList{cMotApi} + mots; }

void TPublisherStd::NotifierApi(const QString& objetRef, TypeOperation operation, quint32 id, void* arg) {
    if (!NotificationsBloquees()) Notifier(EvenementApi(objetRef, operation, id), arg);
}

QStringList TPublisherStd::EvenementApiHebdo(TypeOperationAPIHebdo operation, quint32 id) {
    QStringList chemin{cMotHebdo, MotOperation(operation)};
    if (id != 0) chemin.append(QString::number(id));
    return chemin;
}

QStringList TPublisherStd::EvenementApiHebdo(TypeOperationAPIHebdo operation, quint32 id1, quint32 id2) {
    return {cMotHebdo, MotOperation(operation), QString::number(id1), QString::number(id2)};
}

void TPublisherStd::NotifierApiHebdo(TypeOperationAPIHebdo operation, quint32 id, void* arg) {
    if (!NotificationsBloquees()) Notifier(EvenementApiHebdo(operation, id), arg);
}

void TPublisherStd::NotifierApiHebdo(TypeOperationAPIHebdo operation, quint32 id1, quint32 id2, void* arg) {
    if (!NotificationsBloquees()) Notifier(EvenementApiHebdo(operation, id1, id2), arg);
}

// ---- counters

void TPublisherStd::InhiberAffichage() {
    // Only the call that moves the counter from 0 to 1 turns the prefix off, so nested calls cost
    // nothing.
    if (FCompteurInhibationAffichage == 0) ActivationEvenement({cMotApi}, false);
    ++FCompteurInhibationAffichage;
}

void TPublisherStd::DesinhiberAffichage() {
    // An unmatched call is ignored and the counter never goes below zero.
    if (FCompteurInhibationAffichage <= 0) return;
    if (--FCompteurInhibationAffichage == 0) ActivationEvenement({cMotApi}, true);
}

// ---- reading a path

TypeOperation TPublisherStd::QuelleOperation(const QString& mot) {
    // An unknown word falls back to cNotifGenerique, the same result as the word "NotifGenerique"
    // itself.
    for (int i = 0; i < int(std::size(kMotsOperation)); ++i)
        if (mot == QStringView(kMotsOperation[i])) return TypeOperation(i);
    return cNotifGenerique;
}

quint32 TPublisherStd::QuelArticle(const QString& mot) {
    bool ok = false;
    // A word that is not a decimal quint32, such as "abc" or an empty word, reads as 0, which is
    // the same as having no article.
    const quint32 article = mot.toUInt(&ok, 10);
    return ok ? article : 0;
}

quint32 TPublisherStd::Article(const QStringList& mots) { return mots.isEmpty() ? 0 : QuelArticle(mots.first()); }

TypeOperation TPublisherStd::OpEtArticle(const QStringList& mots, quint32& article) {
    article = mots.size() > 1 ? QuelArticle(mots.at(1)) : 0;
    return mots.isEmpty() ? cNotifGenerique : QuelleOperation(mots.first());
}

TypeOperation TPublisherStd::NetXiOpEtArticle(const QStringList& mots, quint32& article, QString& nomTable) {
    // On an empty list the table name is empty, and mid(1) is also empty, so the operation is
    // cNotifGenerique and the article is 0.
    nomTable = mots.value(0);
    return OpEtArticle(mots.mid(1), article);
}

TypeOperation TPublisherStd::OpEtParametre(const QStringList& mots, QString& nomParametre) {
    nomParametre = mots.value(1);
    return mots.isEmpty() ? cNotifGenerique : QuelleOperation(mots.first());
}
