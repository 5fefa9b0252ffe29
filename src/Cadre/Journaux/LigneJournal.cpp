#include "Cadre/Journaux/LigneJournal.h"

namespace {

void AjouterCode(QString& resultat, char16_t code) {
    static constexpr char kHexa[] = "0123456789ABCDEF";
    resultat += QStringLiteral("\\u");
    for (int decalage = 12; decalage >= 0; decalage -= 4) resultat += QChar(kHexa[(code >> decalage) & 0xF]);
}

}  // namespace

QString EchapperChampJournal(const QString& texte) {
    QString resultat;
    resultat.reserve(texte.size() + 8);
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texte[i].unicode();
        switch (c) {
        case u'\\': resultat += QStringLiteral("\\\\"); continue;
        case u'"': resultat += QStringLiteral("\\\""); continue;
        case u'\'': resultat += QStringLiteral("\\'"); continue;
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
        case 0x2029: AjouterCode(resultat, c); continue;
        default: break;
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
    const QString separateur = QStringLiteral("\", \"");
    return QStringLiteral("<SCRIPT>AjouterEvenement (\"") + EchapperChampJournal(champs.Pid) + separateur +
           EchapperChampJournal(champs.Categorie) + separateur + EchapperChampJournal(champs.Priorite) + separateur +
           EchapperChampJournal(champs.Information) + separateur + EchapperChampJournal(champs.Detail) + separateur +
           EchapperChampJournal(champs.Date) + separateur + EchapperChampJournal(champs.Heure) +
           QStringLiteral("\");</SCRIPT>");
}
