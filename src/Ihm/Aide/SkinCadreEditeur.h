#pragma once
// The content of the help window: the page's rich text in a read-only
// QTextBrowser, with skinned scroll bars of its own along the right and the
// bottom, shown only when the text is taller than the frame. The text loads
// no resource (pictures, style sheets) from anywhere; a link opens only when
// it is a web or mail address (LiensExternes.h).

#include "Ihm/Activation/Frame.h"
#include "Ihm/Regions/Skinnable.h"

#include <QTextBrowser>
#include <QWidget>

class THvbsSkinScrollBar;

// The viewer: nothing loaded beside the text itself.
class TNavigateurAide : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& nom) override;
};

class THvSkinCadreEditeur : public THvFrame, public TAvecSkinnable {
public:
    static constexpr int kCoteBarre = 18;

    explicit THvSkinCadreEditeur(QWidget* parent = nullptr);

    TNavigateurAide* Editeur() const { return FEditeur; }
    THvbsSkinScrollBar* ScrollBarVert() const { return FBarreVert; }
    THvbsSkinScrollBar* ScrollBarHor() const { return FBarreHor; }
    void SetTexteRiche(const QString& html);
    // The page's size in pixels at that resolution (the screen's logical
    // one by default, 96 without a screen), from its twips (0: the frame's).
    static QSize TaillePage(qint32 largeurTwips, qint32 hauteurTwips, qreal pixelsParPouce = 0);
    // Lays the viewer and the bars out again (each resize does).
    void Disposer();

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    void SuivreEditeur();

    TNavigateurAide* FEditeur;
    THvbsSkinScrollBar* FBarreVert;
    THvbsSkinScrollBar* FBarreHor;
    bool FEnPlacement = false;  // the program itself moves the bars
};
