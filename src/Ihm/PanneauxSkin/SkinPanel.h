#pragma once
// A skinned panel: coloured CouleurLight of its skin data's current set,
// taking its container's skin data lazily, with resize and paint
// notifications, and, with GestionActivation, its enabled state carried to
// its descendants (without, Qt's own rule holds: the descendants keep
// their state and show disabled while the panel is).

#include "Ihm/Activation/TransmetteurActivation.h"
#include "Ihm/Regions/Skinnable.h"

#include <QWidget>

#include <functional>

class THvCustomSkinPanel : public QWidget, public TAvecSkinnable, public TAvecTransmetteurActivation {
public:
    using TEvenement = std::function<void()>;

    explicit THvCustomSkinPanel(QWidget* parent = nullptr);

    bool GestionActivation() const { return FGestionActivation; }
    void SetGestionActivation(bool gestion) { FGestionActivation = gestion; }

    std::function<void(THvbsSkinData* skinData)> OnPostInitSkinData;
    TEvenement OnPaint;       // after the panel's painting
    TEvenement OnPreResize;   // before the panel takes its new size
    TEvenement OnPostResize;  // after

protected:
    // The colour from the skin data, then OnPostInitSkinData.
    virtual void InitialiserSkin(THvbsSkinData* skinData);
    virtual void PreResize();
    virtual void PostResize();

    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    bool event(QEvent* evenement) override;

private:
    bool FGestionActivation = false;
};

class THvSkinPanel : public THvCustomSkinPanel {
public:
    using THvCustomSkinPanel::THvCustomSkinPanel;
};
