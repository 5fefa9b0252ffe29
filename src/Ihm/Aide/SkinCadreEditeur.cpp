/*
 * Hosts the help page's rich text in a read-only browser whose own scroll bars are switched off
 * and mirrored by two skinned bars. The browser's bars remain the reference: their value changes
 * are copied into the skinned bars (SuivreEditeur), and their range changes lay the frame out
 * again (Disposer). A skinned bar's change is written back into the browser. FEnPlacement marks
 * the program's own moves, so these three paths do not feed back into one another.
 */
#include "Ihm/Aide/SkinCadreEditeur.h"

#include "Ihm/Aide/LiensExternes.h"
#include "Ihm/ControlesSkin/SkinScrollBar.h"

#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>

// Every resource the HTML refers to resolves to nothing.
QVariant TNavigateurAide::loadResource(int, const QUrl&) { return {}; }

THvSkinCadreEditeur::THvSkinCadreEditeur(QWidget* parent)
    : THvFrame(parent),
      TAvecSkinnable(this),
      FEditeur(new TNavigateurAide(this)),
      FBarreVert(new THvbsSkinScrollBar(this, sbVertical)),
      FBarreHor(new THvbsSkinScrollBar(this, sbHorizontal)) {
    FEditeur->setReadOnly(true);
    // The viewer neither follows links nor lets Qt open them; anchorClicked alone hands them to
    // OuvrirLienExterne.
    FEditeur->setOpenLinks(false);
    FEditeur->setOpenExternalLinks(false);
    FEditeur->setFrameShape(QFrame::NoFrame);
    FEditeur->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FEditeur->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(FEditeur, &QTextBrowser::anchorClicked, FEditeur,
                     [](const QUrl& lien) { OuvrirLienExterne(lien.toString()); });
    for (QScrollBar* barre : {FEditeur->verticalScrollBar(), FEditeur->horizontalScrollBar()}) {
        // These connections use the viewer as their context, so they end with the viewer, a child
        // of this frame.
        QObject::connect(barre, &QScrollBar::valueChanged, FEditeur, [this] { SuivreEditeur(); });
        QObject::connect(barre, &QScrollBar::rangeChanged, FEditeur, [this] { Disposer(); });
    }
    FBarreVert->OnChange = [this] {
        // Skipped while the program itself sets the bar, because writing the browser's value would
        // otherwise come back through valueChanged.
        if (!FEnPlacement) FEditeur->verticalScrollBar()->setValue(FBarreVert->Position());
    };
    FBarreHor->OnChange = [this] {
        if (!FEnPlacement) FEditeur->horizontalScrollBar()->setValue(FBarreHor->Position());
    };
    FBarreVert->hide();
    FBarreHor->hide();
}

void THvSkinCadreEditeur::SetTexteRiche(const QString& html) {
    FEditeur->setHtml(html);
    Disposer();
}

QSize THvSkinCadreEditeur::TaillePage(qint32 largeurTwips, qint32 hauteurTwips, qreal pixelsParPouce) {
    if (pixelsParPouce <= 0) {
        const QScreen* ecran = QGuiApplication::primaryScreen();
        pixelsParPouce = ecran ? ecran->logicalDotsPerInch() : 96;
    }
    // Twips are 1/1440 inch, and the resolution is rounded to whole pixels per inch. At 96 dpi,
    // 11339 twips give 11339*96/1440 = 755 pixels, truncated; the 64-bit product keeps large
    // values from overflowing.
    const auto pixels = [&](qint32 twips) { return int(qint64(twips) * qRound(pixelsParPouce) / 1440); };
    return {pixels(largeurTwips), pixels(hauteurTwips)};
}

void THvSkinCadreEditeur::Disposer() {
    // Reentry guard: setGeometry and setTextWidth can change the browser's ranges, whose
    // rangeChanged leads back here.
    if (FEnPlacement) return;
    const QScopedValueRollback garde(FEnPlacement, true);
    const int w = width(), h = height();
    FEditeur->setGeometry(0, 0, w, h);
    // The text is wrapped at the viewport's width first, so that its height, compared with the
    // frame's, decides whether the bars are needed.
    FEditeur->document()->setTextWidth(FEditeur->viewport()->width());
    const bool barres = FEditeur->document()->size().height() > h;
    FBarreVert->setVisible(barres);
    // Both bars show or hide together, driven by the height alone.
    FBarreHor->setVisible(barres);
    if (barres) {
        // With bars, the browser gives up a kCoteBarre strip on the right and at the bottom;
        // std::max(0, ...) keeps sizes valid when the frame is smaller than a bar.
        FEditeur->setGeometry(0, 0, std::max(0, w - kCoteBarre), std::max(0, h - kCoteBarre));
        FBarreVert->setGeometry(w - kCoteBarre, 0, kCoteBarre, std::max(0, h - kCoteBarre));
        FBarreHor->setGeometry(0, h - kCoteBarre, std::max(0, w - kCoteBarre), kCoteBarre);
    }
    SuivreEditeur();
}

void THvSkinCadreEditeur::SuivreEditeur() {
    const QScopedValueRollback garde(FEnPlacement, true);
    const QScrollBar* v = FEditeur->verticalScrollBar();
    const QScrollBar* hz = FEditeur->horizontalScrollBar();
    // Qt's maximum excludes the page step, so it is added back: a range of 0..500 with a page of
    // 100 becomes 0..600 with a page of 100.
    FBarreVert->SetParams(v->minimum(), v->maximum() + v->pageStep(), v->pageStep(), v->value());
    FBarreHor->SetParams(hz->minimum(), hz->maximum() + hz->pageStep(), hz->pageStep(), hz->value());
}

void THvSkinCadreEditeur::resizeEvent(QResizeEvent* evenement) {
    THvFrame::resizeEvent(evenement);
    Disposer();
}
