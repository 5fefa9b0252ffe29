/*
 * Replaces QListWidget's scroll bars with two skinned bars that are its children. Qt's bars are
 * turned off but still hold the range: their range and value signals update the skinned bars, and
 * each skinned bar's OnChange sets Qt's value back. Placer reserves viewport margins for each
 * skinned bar that is shown and lays the bars along the right and bottom edges.
 */
#include "Ihm/ControlesSkin/SkinListBox.h"

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QScrollBar>

namespace {

constexpr int kEpaisseurBarreListe = 16;

}  // namespace

THvbsSkinListBox::THvbsSkinListBox(QWidget* parent)
    : QListWidget(parent),
      TAvecBSSkinnable(this, this),
      FVerticale(new THvbsSkinScrollBar(this, sbVertical)),
      FHorizontale(new THvbsSkinScrollBar(this, sbHorizontal)) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Relier(verticalScrollBar(), FVerticale);
    Relier(horizontalScrollBar(), FHorizontale);
    Placer();
}

// Qt's bar keeps the range ([0, maximum], a page): the skinned bar shows it
// (its positions run to Max - PageSize + 1) and moves it.
void THvbsSkinListBox::Relier(QScrollBar* qt, THvbsSkinScrollBar* skin) {
    const auto suivre = [this, qt, skin] {
        // Example: Qt range 0-40 with page 10 becomes 0-49, page 10, so the skinned bar's last
        // position, 49-10+1=40, matches Qt's maximum.
        const int page = std::max(qt->pageStep(), 1);
        skin->SetParams(qt->minimum(), qt->maximum() + page - 1, page, qt->value());
        // The bar shows only when there is something to scroll; a change of visibility re-lays the
        // margins.
        const bool utile = qt->maximum() > qt->minimum();
        if (utile != skin->isVisible()) {
            skin->setVisible(utile);
            Placer();
        }
    };
    connect(qt, &QScrollBar::rangeChanged, this, suivre);
    connect(qt, &QScrollBar::valueChanged, this, suivre);
    // Setting Qt's value emits valueChanged and calls suivre again; SetParams then finds the same
    // position and raises no second OnChange.
    skin->OnChange = [qt, skin] { qt->setValue(skin->Position()); };
    skin->hide();
}

void THvbsSkinListBox::Placer() {
    // isVisibleTo(this) rather than isVisible keeps the layout right before the list box itself is
    // shown.
    const int droite = FVerticale->isVisibleTo(this) ? kEpaisseurBarreListe : 0;
    const int bas = FHorizontale->isVisibleTo(this) ? kEpaisseurBarreListe : 0;
    setViewportMargins(0, 0, droite, bas);
    const QRect r = contentsRect();
    FVerticale->setGeometry(r.right() + 1 - droite, r.top(), kEpaisseurBarreListe, r.height() - bas);
    FHorizontale->setGeometry(r.left(), r.bottom() + 1 - bas, r.width() - droite, kEpaisseurBarreListe);
}

void THvbsSkinListBox::SetSkinDataPack(THvbsSkinData* skinData) {
    FSkinData = skinData;
    if (!skinData) return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, CouleurQt(skinData->SkinJeuxCouleurs().CouleurLight));
    setPalette(palette);
    AppelerEvenement(OnPostInitSkinData, skinData);
}

void THvbsSkinListBox::paintEvent(QPaintEvent* evenement) {
    Skinnable().InitSiNecessaire();
    QListWidget::paintEvent(evenement);
}

void THvbsSkinListBox::resizeEvent(QResizeEvent* evenement) {
    QListWidget::resizeEvent(evenement);
    Placer();
}

void THvbsSkinListBox::changeEvent(QEvent* evenement) {
    if (evenement->type() == QEvent::ParentChange) Skinnable().InitSiNecessaire();
    QListWidget::changeEvent(evenement);
}
