#pragma once
// Random texts from an alphabet without look-alike characters.

#include "Objets/Noyau/ClasseFinalisable.h"

#include <QString>

class TCustomCodage : public TClasseNonInstanciable {
public:
    // ANombreCaracteres characters drawn uniformly from the process's random
    // source among "ABCDEFHJKMNPQRSTUVWXYZ" (no G, I, L, O), then "2345789"
    // with AAvecChiffres, then "abcdefhjkmnpqrstuvwxyz" with
    // AMelangerMinEtMaj. Without repetition no character comes twice, which
    // is honoured only when the count is below the alphabet's size.
    static QString GetRandomString(int ANombreCaracteres, bool ASansRepetition, bool AAvecChiffres,
                                   bool AMelangerMinEtMaj);
};
