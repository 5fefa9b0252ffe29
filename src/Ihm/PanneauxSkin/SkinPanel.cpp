/*
 * Implements the skinned panel. Its skin helper calls InitialiserSkin, and it starts lazily on a
 * paint or a parent change. A resize is wrapped in PreResize and PostResize. OnPaint runs after
 * the base paint. With GestionActivation, a change of the enabled state goes to
 * MAJActivationDesDescandants.
 */
#include "Ihm/PanneauxSkin/SkinPanel.h"

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/PanneauxSkin/CouleurFond.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QEvent>

THvCustomSkinPanel::THvCustomSkinPanel(QWidget* parent)
    : QWidget(parent), TAvecSkinnable(this), TAvecTransmetteurActivation(this) {
    SetOnInitialiseSkinData([this](THvbsSkinData* donnees) { InitialiserSkin(donnees); });
}

void THvCustomSkinPanel::InitialiserSkin(THvbsSkinData* skinData) {
    DefinirCouleurFond(*this, skinData->SkinJeuxCouleurs().CouleurLight);
    if (OnPostInitSkinData) SansException([&] { OnPostInitSkinData(skinData); });
}

// PreResize and PostResize are virtual, so a derived panel can override them; the base versions
// only fire the owner's callbacks.
void THvCustomSkinPanel::PreResize() {
    if (OnPreResize) SansException(OnPreResize);
}

void THvCustomSkinPanel::PostResize() {
    if (OnPostResize) SansException(OnPostResize);
}

void THvCustomSkinPanel::paintEvent(QPaintEvent* evenement) {
    // The base paints first, so OnPaint draws over what it painted.
    QWidget::paintEvent(evenement);
    if (OnPaint) SansException(OnPaint);
}

void THvCustomSkinPanel::resizeEvent(QResizeEvent* evenement) {
    // PreResize runs before QWidget::resizeEvent and PostResize after it, so the two hooks bracket
    // the new size.
    PreResize();
    QWidget::resizeEvent(evenement);
    PostResize();
}

void THvCustomSkinPanel::changeEvent(QEvent* evenement) {
    QWidget::changeEvent(evenement);
    // The panel's own state (not one it shows because its container is
    // disabled) goes down.
    if (evenement->type() == QEvent::EnabledChange && FGestionActivation)
        MAJActivationDesDescandants(!testAttribute(Qt::WA_ForceDisabled));
}

bool THvCustomSkinPanel::event(QEvent* evenement) {
    // Background erasing and a new container take the container's skin data.
    if (evenement->type() == QEvent::Paint || evenement->type() == QEvent::ParentChange)
        Skinnable().InitSiNecessaire();
    return QWidget::event(evenement);
}
