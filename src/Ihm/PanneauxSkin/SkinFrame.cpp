/*
 * Links the frame's skin helper to InitialiserSkin and starts that helper lazily from events. A
 * parent change or a paint runs InitSiNecessaire, and a show or hide fires OnShowingChanged.
 * Callbacks set by the owner run through SansException.
 */
#include "Ihm/PanneauxSkin/SkinFrame.h"

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/PanneauxSkin/CouleurFond.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QEvent>

THvSkinFrame::THvSkinFrame(QWidget* parent, THvbsSkinData* skinData) : THvFrame(parent), TAvecSkinnable(this) {
    setObjectName(QString());
    // The handler is registered before SetHvSkinData, so it is already in place when skin data are
    // given to the constructor.
    SetOnInitialiseSkinData([this](THvbsSkinData* donnees) { InitialiserSkin(donnees); });
    if (skinData) SetHvSkinData(skinData);
}

THvSkinFrame::~THvSkinFrame() {
    if (OnDestroy) SansException(OnDestroy);
}

void THvSkinFrame::Loaded() {
    if (OnLoaded) OnLoaded();
}

void THvSkinFrame::InitialiserSkin(THvbsSkinData* skinData) {
    DefinirCouleurFond(*this, skinData->SkinJeuxCouleurs().CouleurLight);
    if (OnPostInitSkinData) SansException([&] { OnPostInitSkinData(skinData); });
}

bool THvSkinFrame::event(QEvent* evenement) {
    switch (evenement->type()) {
        case QEvent::ParentChange:
            Skinnable().InitSiNecessaire();
            break;
        case QEvent::Paint:
            Skinnable().InitSiNecessaire();
            break;
        case QEvent::Show:
        case QEvent::Hide:
            if (OnShowingChanged) SansException(OnShowingChanged);
            break;
        default:
            break;
    }
    // Each event still goes on to THvFrame after the handling above.
    return THvFrame::event(evenement);
}
