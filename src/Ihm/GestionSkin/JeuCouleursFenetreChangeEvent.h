#pragma once
// The change of the windows' colour set, announced through the events manager.

#include "Ihm/Couleurs/JeuxCouleurs.h"

#include "Objets/Noyau/MulticastEvent.h"

struct TJeuCouleursFenetreChangeEvent : TMethode<const TJeuxCouleurs&> {
    using TMethode::TMethode;
};
