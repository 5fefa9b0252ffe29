/*
 * Draws and shortens texts for painting. A string that would overflow when centred is drawn
 * left-aligned, ampersands can be doubled, and strings or backslash paths are cut to a pixel
 * width. Removal goes through RetirerAvant, so a surrogate pair is never split.
 */
#include "Ihm/Dessin/EcrireTexte.h"

#include <QFontMetrics>
#include <QPainter>

void THvEcrireTexte::AfficherChaineDansCanvas(QPainter& painter, const QRect& rectangle, const QString& texte,
                                              int alignement) {
    QRect zone = rectangle;
    // Take a width of 100 and a 98-pixel text: 98 > 97, so the text is drawn left-aligned within
    // 3-pixel margins and its start stays visible.
    if ((alignement & Qt::AlignHCenter) && painter.fontMetrics().horizontalAdvance(texte) > zone.width() + 1 - 4) {
        zone.adjust(3, 0, -3, 0);
        alignement = (alignement & ~Qt::AlignHCenter) | Qt::AlignLeft;
    }
    if (!(alignement & Qt::TextWordWrap)) alignement |= Qt::TextSingleLine;
    painter.drawText(zone, alignement, texte);
}

QString THvEcrireTexte::DoublerEperluette(const QString& libelle) {
    QString resultat = libelle;
    // Doubled, & draws literally instead of marking a mnemonic.
    return resultat.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

namespace {

// Removes the character before `position` (a surrogate pair whole); returns
// the new position.
qsizetype RetirerAvant(QString& texte, qsizetype position) {
    const qsizetype longueur = position >= 2 && texte.at(position - 1).isLowSurrogate() &&
                                       texte.at(position - 2).isHighSurrogate()
                                   ? 2
                                   : 1;
    texte.remove(position - longueur, longueur);
    return position - longueur;
}

}  // namespace

void THvEcrireTexte::Truncate(QString& chaine, const QFontMetrics* metriques, int taille, const QString& suffixe) {
    if (chaine.isEmpty() || !metriques) return;
    if (taille <= 0) {
        chaine.clear();
        return;
    }
    QString garde = chaine;
    QString resultat = chaine;
    // The string is first measured without the suffix. If every character goes, chaine stays as
    // given.
    while (metriques->horizontalAdvance(resultat) >= taille) {
        RetirerAvant(garde, garde.size());
        if (garde.isEmpty()) return;
        resultat = garde + suffixe;
    }
    chaine = resultat;
}

QString THvEcrireTexte::TruncatePath(const QString& chemin, const QFontMetrics* metriques, int taille) {
    if (!metriques || metriques->horizontalAdvance(chemin) <= taille) return chemin;
    const QChar barre = QLatin1Char('\\');
    // Positions from 0 here; s is the first character that may go.
    qsizetype s = chemin.indexOf(barre) + 1;
    // For a path that opens with a backslash, s moves past the third backslash, keeping the first
    // two names. With fewer than three backslashes, s is 0.
    if (chemin.startsWith(barre)) {
        qsizetype troisieme = -1;
        for (int n = 0; n < 3; ++n) {
            troisieme = chemin.indexOf(barre, troisieme + 1);
            if (troisieme < 0) break;
        }
        s = troisieme + 1;
    }
    const qsizetype p1 = chemin.lastIndexOf(barre);
    const qsizetype p2 = p1 > 0 ? chemin.lastIndexOf(barre, p1 - 1) : -1;
    // e: the length kept before the removed end of the folder.
    // (s + 1 and e count from 1 as the rule is stated.)
    qsizetype e = p2;
    // For C:\Dossier\Sous\Fichier.txt, s is 3 and e is 10, so debut is "C:\Doss" and fin is
    // "\Sous\Fichier.txt", leaving room for the dots. When e sits too near s, it moves to the last
    // backslash; failing that, the path stays whole.
    if (s + 1 + 3 >= e) e = p1;
    if (s + 1 + 3 >= e) return chemin;
    const QString points = QStringLiteral("...");
    QString debut = chemin.left(e - 3);
    QString fin = chemin.mid(e);
    // debut shrinks to s characters first, then fin shrinks from its front. The result can still
    // be too wide.
    const auto tropLarge = [&] { return metriques->horizontalAdvance(debut + points + fin) >= taille; };
    while (tropLarge() && debut.size() > s) RetirerAvant(debut, debut.size());
    while (tropLarge() && !fin.isEmpty()) fin.remove(0, fin.size() >= 2 && fin.at(0).isHighSurrogate() ? 2 : 1);
    return debut + points + fin;
}
