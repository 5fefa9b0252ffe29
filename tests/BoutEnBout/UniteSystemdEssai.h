#pragma once
// What the end-to-end tests of the service's installation share: a unit's
// command line read as systemd reads it, and variables set for a test.

#include <QFile>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A systemd command line cut into its words: double quotes with "\" escapes,
// then "$$" and "%%" as systemd reads them.
inline QStringList MotsSystemd(const QString& ligne) {
    QStringList mots;
    QString mot;
    bool dansMot = false, guillemets = false;
    for (qsizetype i = 0; i < ligne.size(); ++i) {
        const QChar c = ligne[i];
        if (guillemets && c == u'\\' && i + 1 < ligne.size()) {
            mot += ligne[++i];
        } else if (c == u'"') {
            guillemets = !guillemets;
            dansMot = true;
        } else if (c == u' ' && !guillemets) {
            if (dansMot) mots << mot;
            mot.clear();
            dansMot = false;
        } else {
            mot += c;
            dansMot = true;
        }
    }
    if (dansMot) mots << mot;
    for (QString& m : mots) m.replace(QStringLiteral("$$"), QStringLiteral("$")).replace(QStringLiteral("%%"), QStringLiteral("%"));
    return mots;
}

// The value of the unit's line "cle=..."; null when it has none.
inline QString ValeurDansUnite(const QString& texte, const QString& cle) {
    for (const QString& ligne : texte.split(u'\n'))
        if (ligne.startsWith(cle + u'=')) return ligne.mid(cle.size() + 1);
    return {};
}

// Environment variables set for a test's duration.
class TEnvironnement {
public:
    void Definir(const char* nom, const QString& valeur) {
        FAnciennes.emplace_back(nom, qgetenv(nom));
        qputenv(nom, QFile::encodeName(valeur));
    }
    ~TEnvironnement() {
        for (auto it = FAnciennes.rbegin(); it != FAnciennes.rend(); ++it) {
            if (it->second.isNull()) qunsetenv(it->first);
            else qputenv(it->first, it->second);
        }
    }

private:
    std::vector<std::pair<const char*, QByteArray>> FAnciennes;
};
