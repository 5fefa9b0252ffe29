#pragma once
// A rounded panel coloured by its skin data: CouleurLight inside, its
// border (active and inactive) CouleurFoncee; the container's skin data
// taken lazily.

#include "Ihm/Panneaux/PanelArrondi.h"
#include "Ihm/Regions/Skinnable.h"

#include <functional>

class THvSkinPanelArrondi : public THvCustomPanelArrondi, public TAvecSkinnable {
public:
    explicit THvSkinPanelArrondi(QWidget* parent = nullptr);

    std::function<void(THvbsSkinData* skinData)> OnPostInitSkinData;

protected:
    virtual void InitialiserSkin(THvbsSkinData* skinData);
    void paintEvent(QPaintEvent* evenement) override;
};
