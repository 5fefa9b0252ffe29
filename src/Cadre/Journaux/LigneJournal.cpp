/*
 * Builds the HTML journal's event lines. EchapperChampJournal returns a field untouched when no
 * character needs escaping, and otherwise rebuilds it one code unit at a time.
 * LigneEvenementJournal passes each of the seven fields through it and joins them as quoted
 * arguments of one script call.
 */
#include "Cadre/Journaux/LigneJournal.h"

#include <algorithm>

namespace {

void AjouterCode(QString& resultat, char16_t code) {
    static constexpr char kHexa[] = "0123456789ABCDEF";
    resultat += QStringLiteral("\\u");
    for (int decalage = 12; decalage >= 0; decalage -= 4) resultat += QChar(kHexa[(code >> decalage) & 0xF]);
}

// Must flag every character the switch and branches below rewrite, or texts holding one would skip
// the rebuild. It flags every surrogate, so valid pairs also take the slow path, which then copies
// them unchanged.
bool AEchapper(char16_t c) {
    return c < 0x20 || c == 0x7F || c == u'\\' || c == u'"' || c == u'\'' || c == u'<' || c == u'>' || c == u'&' ||
           c == 0x2028 || c == 0x2029 || QChar::isSurrogate(c);
}

}  // namespace

QString EchapperChampJournal(const QString& texte) {
    // Most texts need nothing: they are shared, not copied.
    if (std::none_of(texte.cbegin(), texte.cend(), [](QChar c) { return AEchapper(c.unicode()); })) return texte;
    QString resultat;
    resultat.reserve(texte.size() + 8);
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texte[i].unicode();
        switch (c) {
            case u'\\':
                resultat += QStringLiteral("\\\\");
                continue;
            case u'"':
                resultat += QStringLiteral("\\\"");
                continue;
            case u'\'':
                resultat += QStringLiteral("\\'");
                continue;
            case u'\r':
                if (i + 1 < n && texte[i + 1] == u'\n') {
                    resultat += QStringLiteral("\\n");
                    ++i;
                    continue;
                }
                break;
            case u'<':
            case u'>':
            case u'&':
            case 0x2028:
            case 0x2029:
                AjouterCode(resultat, c);
                continue;
            default:
                break;
        }
        if (c < 0x20 || c == 0x7F) {
            AjouterCode(resultat, c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(texte[i + 1].unicode())) {
            resultat += texte[i];
            resultat += texte[++i];
        } else if (QChar::isSurrogate(c)) {
            AjouterCode(resultat, c);  // a lone half: UTF-8 cannot carry it
        } else {
            resultat += texte[i];
        }
    }
    return resultat;
}

QString LigneEvenementJournal(const TChampsEvenementJournal& champs) {
    const QString* const valeurs[] = {&champs.Pid,    &champs.Categorie, &champs.Priorite, &champs.Information,
                                      &champs.Detail, &champs.Date,      &champs.Heure};
    QString ligne;
    // Only a capacity hint: escaped fields longer than this estimate simply grow the string.
    ligne.reserve(64 + champs.Categorie.size() + champs.Priorite.size() + champs.Information.size() +
                  champs.Detail.size());
    ligne += QStringLiteral("<SCRIPT>AjouterEvenement (\"");
    for (const QString* valeur : valeurs) {
        // Compares pointers, not texts, so a separator comes before every field but the first even
        // when fields hold equal text.
        if (valeur != valeurs[0]) ligne += QStringLiteral("\", \"");
        ligne += EchapperChampJournal(*valeur);
    }
    ligne += QStringLiteral("\");</SCRIPT>");
    return ligne;
}
