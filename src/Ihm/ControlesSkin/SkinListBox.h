#pragma once
// The skinned list box over QListWidget: its scroll bars are skinned
// THvbsSkinScrollBar placed along its edges in place of Qt's own, which
// still keep the range they drive. When skin data arrive its background
// becomes the colour set's CouleurLight and OnPostInitSkinData is told.

#include "Ihm/ControlesSkin/SkinScrollBar.h"
#include "Ihm/Regions/Skinnable.h"

#include <QListWidget>

#include <functional>

class THvbsSkinListBox : public QListWidget, public IControlePack, public TAvecBSSkinnable {
public:
    explicit THvbsSkinListBox(QWidget* parent = nullptr);

    THvbsSkinData* SkinDataPack() const override { return FSkinData; }
    void SetSkinDataPack(THvbsSkinData* skinData) override;

    THvbsSkinScrollBar& BarreVerticale() { return *FVerticale; }
    THvbsSkinScrollBar& BarreHorizontale() { return *FHorizontale; }

    std::function<void(THvbsSkinData* skinData)> OnPostInitSkinData;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    void Relier(QScrollBar* qt, THvbsSkinScrollBar* skin);
    void Placer();

    THvbsSkinData* FSkinData = nullptr;  // the skin manager's
    THvbsSkinScrollBar* FVerticale;      // children
    THvbsSkinScrollBar* FHorizontale;
};
