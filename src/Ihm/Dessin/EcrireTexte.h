#pragma once
// Drawing and shortening text. Text is always drawn as it is: an "&" is a
// character, never a mnemonic.

#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

class THvEcrireTexte {
public:
    THvEcrireTexte() = delete;

    // Draws the text with the painter's font and pen, background left as it
    // is. `alignement` takes Qt's alignment flags and Qt::TextWordWrap;
    // without word wrap the text is one line. A centred text wider than the
    // rectangle's width - 3 is drawn left-aligned in the rectangle narrowed
    // by 3 on each side.
    static void AfficherChaineDansCanvas(QPainter& painter, const QRect& rectangle, const QString& texte,
                                         int alignement);

    // Every "&" doubled.
    static QString DoublerEperluette(const QString& libelle);

    // Nothing for an empty text or no metrics; an empty text when taille ≤ 0;
    // otherwise, while the text is at least `taille` wide, the last character
    // of the kept part goes and the suffix is appended; when nothing would be
    // kept the text stays as it was.
    static void Truncate(QString& chaine, const QFontMetrics* metriques, int taille, const QString& suffixe);

    // A backslash path too wide for `taille` loses the end of the folder
    // before the last two names, then, while still too wide, more of that
    // folder (never its first part up to the first backslash, or the third
    // for a network path), then of the names after the "...". Unchanged
    // when it fits, without metrics, or with too few folders to shorten.
    static QString TruncatePath(const QString& chemin, const QFontMetrics* metriques, int taille);
};
