/*
 * Line-break conversion, cutting a string at a separator, and character and length helpers.
 */
#include "Objets/Outils/OutilsChaines.h"

QString ConvertirFinsDeLigne(const QString& texte, int mode) {
    QString fin;
    switch (mode) {
        case 0:
            fin = QStringLiteral("\r\n");
            break;
        case 1:
            fin = QStringLiteral("\n");
            break;
        case 2:
            fin = QStringLiteral("\r");
            break;
        default:
            return texte;
    }
    QString resultat;
    resultat.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == u'\r') {
            // A CR followed by LF counts as one break: "a\r\nb\rc" in mode 1 gives "a\nb\nc".
            if (i + 1 < texte.size() && texte[i + 1] == u'\n') ++i;
            resultat += fin;
        } else if (c == u'\n') {
            resultat += fin;
        } else {
            resultat += c;
        }
    }
    return resultat;
}

namespace {
void Couper(QString& chaine, qsizetype position, qsizetype longueurSeparateur, QString& partie) {
    // A negative position means the separator was not found.
    if (position < 0) {
        partie = chaine;
        chaine.clear();
        return;
    }
    partie = chaine.left(position);
    chaine = chaine.mid(position + longueurSeparateur);
}
}  // namespace

void ExtraireAvantSeparateur(QString& chaine, QChar separateur, QString& partie) {
    // Example: chaine "cle=valeur" cut at '=' leaves partie "cle" and chaine "valeur".
    Couper(chaine, chaine.indexOf(separateur), 1, partie);
}

void ExtraireAvantSeparateurChaine(QString& chaine, const QString& separateur, QString& partie) {
    // Without this test, indexOf would find an empty separator at 0, giving an empty part and
    // leaving the text whole.
    Couper(chaine, separateur.isEmpty() ? -1 : chaine.indexOf(separateur), separateur.size(), partie);
}

bool EstChiffre(QChar c) { return c >= u'0' && c <= u'9'; }

bool CaractereDansChaine(QChar c, const QString& s) { return s.contains(c); }

QString NomBorne(const QString& nom) {
    constexpr qsizetype kLongueurMax = 64;
    // A name of 65 characters or more becomes its first 64 followed by the ellipsis.
    return nom.size() <= kLongueurMax ? nom : nom.left(kLongueurMax) + u'…';
}
