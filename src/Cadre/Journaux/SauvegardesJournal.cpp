/*
 * Names journal backups and finds the oldest. Each file becomes a TAge, read from its name through
 * a pattern built from the prefix and extension. A name that does not fit, or that holds an
 * impossible date, falls back to the file's birth time, or its modification time when there is
 * none. TAge orders undated files first, then by moment, rank and name, and min_element picks the
 * first smallest.
 */
#include "Cadre/Journaux/SauvegardesJournal.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace {

struct TAge {
    bool Datee = false;  // a name the journal made
    QDateTime Moment;    // of the roll-over, or the file's creation
    qint64 Rang = 0;
    QString Nom;

    bool operator<(const TAge& autre) const {
        // When exactly one side is dated, this side is smaller only if it is the undated one.
        if (Datee != autre.Datee) return !Datee;
        return std::tie(Moment, Rang, Nom) < std::tie(autre.Moment, autre.Rang, autre.Nom);
    }
};

TAge Age(const QFileInfo& fichier, const QRegularExpression& forme) {
    TAge age;
    age.Nom = fichier.fileName();
    const QRegularExpressionMatch lu = forme.match(age.Nom);
    if (lu.hasMatch()) {
        const auto champ = [&](int i) { return lu.capturedView(i).toInt(); };
        // Two-digit years are this century's.
        const QDate jour(2000 + champ(3), champ(2), champ(1));
        const QTime heure(champ(4), champ(5), champ(6), champ(7));
        // No rank suffix means rank 1, matching NomSauvegardeJournal, which writes none for rank
        // 1. A suffix "_0", or a day such as 31 in February, fails the check below, and the file
        // then counts as undated.
        const qint64 rang = lu.capturedView(8).isEmpty() ? 1 : lu.capturedView(8).toLongLong();
        if (jour.isValid() && heure.isValid() && rang >= 1) {
            age.Datee = true;
            // Every dated name is read as UTC, so all of them compare on one scale, free of the
            // gaps and repeats of local time.
            age.Moment = QDateTime(jour, heure, Qt::UTC);
            age.Rang = rang;
            return age;
        }
    }
    const QDateTime naissance = fichier.birthTime();
    age.Moment = naissance.isValid() ? naissance : fichier.lastModified();
    return age;
}

}  // namespace

QString NomSauvegardeJournal(const QString& prefixe, const QDateTime& moment, qint32 rang, const QString& extension) {
    QString nom = prefixe + u'_' + moment.toString(QStringLiteral("dd_MM_yy__HH_mm_ss_zzz"));
    // Any rank of 1 or less writes no suffix.
    if (rang > 1) nom += u'_' + QString::number(rang);
    return nom + extension;
}

qsizetype PlusAncienneSauvegardeJournal(const QFileInfoList& fichiers, const QString& prefixe,
                                        const QString& extension) {
    if (fichiers.isEmpty()) return -1;
    // The prefix is compared without case, as when the backups are counted.
    const QRegularExpression forme(QStringLiteral("^%1_(\\d\\d)_(\\d\\d)_(\\d\\d)__(\\d\\d)_(\\d\\d)_(\\d\\d)_(\\d\\d\\d)"
                                                  "(?:_(\\d{1,9}))?%2$")
                                       .arg(QRegularExpression::escape(prefixe), QRegularExpression::escape(extension)),
                                   QRegularExpression::CaseInsensitiveOption);
    QList<TAge> ages;
    ages.reserve(fichiers.size());
    for (const QFileInfo& fichier : fichiers) ages << Age(fichier, forme);
    // ages follows the order of fichiers, so the position found is the file's index. Among equal
    // ages, the first one wins.
    return std::min_element(ages.cbegin(), ages.cend()) - ages.cbegin();
}
