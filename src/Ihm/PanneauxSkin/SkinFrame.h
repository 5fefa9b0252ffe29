#pragma once
// The base of the relay's frames: a frame holding a skin helper, coloured
// CouleurLight of its skin data's current set, taking its container's
// skin data lazily. A frame's own constructor stands for a creation event:
// the events here are those an owner sets after construction.

#include "Ihm/Activation/Frame.h"
#include "Ihm/Regions/Skinnable.h"

#include <functional>

class THvSkinFrame : public THvFrame, public TAvecSkinnable {
public:
    using TEvenement = std::function<void()>;

    // Given skin data (none: the container's, at the first paint or when
    // the frame is put in a container).
    explicit THvSkinFrame(QWidget* parent = nullptr, THvbsSkinData* skinData = nullptr);
    ~THvSkinFrame() override;

    TEvenement OnDestroy;        // first thing of the destruction
    TEvenement OnLoaded;         // by Loaded, once the frame's contents are built
    TEvenement OnShowingChanged; // shown or hidden
    std::function<void(THvbsSkinData* skinData)> OnPostInitSkinData;

    // Called by a derived frame once its contents are built.
    void Loaded();

protected:
    // The colour from the skin data, then OnPostInitSkinData.
    virtual void InitialiserSkin(THvbsSkinData* skinData);
    bool event(QEvent* evenement) override;
};
