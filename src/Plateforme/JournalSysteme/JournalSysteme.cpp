/*
 * Writes events to syslog through a replaceable process-wide journal, and formats their text. The
 * syslog journal opens its connection under the event's source name and reopens it when that name
 * changes; JournalSysteme creates it on first use unless RemplacerJournalSysteme put another in
 * place. Both text forms pass through EchapperControles, so an event's own characters cannot break
 * or steer the output.
 */
#include "Plateforme/JournalSysteme/JournalSysteme.h"

#include <QByteArray>
#include <QStringList>

#include <syslog.h>

#include <algorithm>
#include <utility>

namespace {

// The enum values go to syslog as its own numbers; these checks stop the build if they ever differ
// from <syslog.h>.
static_assert(int(TPrioriteSysteme::Erreur) == LOG_ERR && int(TPrioriteSysteme::Avertissement) == LOG_WARNING &&
              int(TPrioriteSysteme::Notice) == LOG_NOTICE && int(TPrioriteSysteme::Information) == LOG_INFO);
static_assert(int(TFaciliteSysteme::Utilisateur) == LOG_USER &&
              int(TFaciliteSysteme::Authentification) == LOG_AUTHPRIV);

class TJournalSyslog final : public IJournalSysteme {
public:
    // closelog is skipped while FSource is empty, as before the first event with a named source.
    ~TJournalSyslog() override {
        if (!FSource.isEmpty()) closelog();
    }

    void Ecrire(const TEvenementSysteme& evenement) override {
        // openlog keeps the pointer to its identifier: it lives here as long
        // as the connection.
        if (FSource != evenement.Source.toUtf8()) {
            if (!FSource.isEmpty()) closelog();
            FSource = evenement.Source.toUtf8();
            openlog(FSource.constData(), LOG_PID, LOG_USER);
        }
        const QByteArray texte = TexteEvenementSysteme(evenement).toUtf8();
        // The text is a "%s" argument, never the format, so a "%" in it is printed as is. Facility
        // and priority combine by OR, e.g. LOG_AUTHPRIV | LOG_ERR.
        syslog(int(evenement.Facilite) | int(evenement.Priorite), "%s", texte.constData());
    }

private:
    QByteArray FSource;
};

std::unique_ptr<IJournalSysteme>& Emplacement() {
    // A function-local static exists from its first call, whatever the order in which other
    // statics start.
    static std::unique_ptr<IJournalSysteme> journal;
    return journal;
}

}  // namespace

IJournalSysteme& JournalSysteme() {
    std::unique_ptr<IJournalSysteme>& emplacement = Emplacement();
    if (!emplacement) emplacement = std::make_unique<TJournalSyslog>();
    return *emplacement;
}

std::unique_ptr<IJournalSysteme> RemplacerJournalSysteme(std::unique_ptr<IJournalSysteme> remplacant) {
    // The previous journal, null when none was made yet, goes to the caller; a null replacement
    // makes the next JournalSysteme call build a fresh syslog journal.
    return std::exchange(Emplacement(), std::move(remplacant));
}

QString TexteEvenementSysteme(const TEvenementSysteme& evenement) {
    return QStringLiteral("[categorie %1] ").arg(evenement.Categorie) + EchapperControles(evenement.Texte);
}

QString TexteTerminalEvenementSysteme(const TEvenementSysteme& evenement) {
    QString texte = evenement.Texte;
    // CR LF is replaced first so it counts as one line end, not two. Example: "a\r\n\rb" becomes
    // "a\n\nb", the lines "a" and "b", then "a\n  b".
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QString resultat;
    for (const QString& ligne : texte.split(u'\n', Qt::SkipEmptyParts)) {
        if (!resultat.isEmpty()) resultat += QStringLiteral("\n  ");
        resultat += EchapperControles(ligne);
    }
    return resultat;
}

namespace {

// C0 below 0x20, DEL at 0x7F and C1 from 0x80 to 0x9F.
bool EstControle(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

QString EchapperControles(const QString& texte) {
    // Most texts need nothing: they are shared, not copied.
    if (std::none_of(texte.cbegin(), texte.cend(), [](QChar c) { return EstControle(c.unicode()); })) return texte;
    QString resultat;
    // Room for a few escapes, each adding one to five characters.
    resultat.reserve(texte.size() + 8);
    for (const QChar caractere : texte) {
        const char16_t c = caractere.unicode();
        if (!EstControle(c)) {
            resultat += caractere;
            continue;
        }
        switch (c) {
            case u'\n': resultat += QStringLiteral("\\n"); break;
            case u'\r': resultat += QStringLiteral("\\r"); break;
            case u'\t': resultat += QStringLiteral("\\t"); break;
            default:
                resultat += (c < 0x80 ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
                            QString::number(uint(c), 16).toUpper().rightJustified(c < 0x80 ? 2 : 4, u'0');
        }
    }
    return resultat;
}
