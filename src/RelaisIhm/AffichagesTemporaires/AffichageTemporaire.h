#pragma once
// What the main window knows of the panel it shows in its central area, one
// at a time: how to refresh it and how to let it save before it goes. Each
// panel is a skinned frame that also answers this.

#include "Plateforme/Rtl/Interface.h"
#include "Relais/Interfaces/VueServeur.h"

class THvbsSkinData;

class IAffichageTemporaire {
public:
    virtual ~IAffichageTemporaire() = default;
    // Refreshes the panel from the relay's current state.
    virtual void Actualiser() = 0;
    // Called by the main window before it frees the panel (panel change,
    // lock, closing): saves what the panel edited. A failure is journalled,
    // never raised: the panel goes all the same.
    virtual void AvantLiberation() {}
};

// What every panel is built with: the relay's door to its listening side,
// whose peers, events and state the panels show, and the main windows' skin
// data. Other services are found through their accessors.
struct TContextePanneau {
    Ref<IVueServeurRazide> Serveur;
    THvbsSkinData* Skin = nullptr;
};
