/*
 * Passes a control's enabled state down through its widget tree, stops at descendants that pass it
 * on themselves, and fires the control's handler when it is enabled.
 */
#include "Ihm/Activation/TransmetteurActivation.h"

#include "Ihm/Evenements/ProtectionEvenements.h"

#include <algorithm>

void THvTransmetteurActivation::MAJActivationDesDescandants(bool activation) {
    TransmettreActivation(FParent, activation);
    // The handler runs after the descendants have been set, so it sees them already enabled.
    if (activation && FSurActivation) SansException([this] { FSurActivation(FParent); });
    FParent->update();
}

void THvTransmetteurActivation::TransmettreActivation(QWidget* controle, bool activation,
                                                      std::span<QWidget* const> exclus) {
    if (!controle) return;
    // The children are copied first, because the walk works on a snapshot of the list.
    const QObjectList enfants = controle->children();
    for (QObject* objet : enfants) {
        auto* enfant = qobject_cast<QWidget*>(objet);
        if (!enfant || enfant->isWindow()) continue;
        if (std::find(exclus.begin(), exclus.end(), enfant) != exclus.end()) continue;
        enfant->setEnabled(activation);
        // A transmitter's own enabled-change event carries the state further, so going down here
        // too would set it twice.
        if (!dynamic_cast<ITransmetteurActivable*>(enfant)) TransmettreActivation(enfant, activation, exclus);
    }
}
