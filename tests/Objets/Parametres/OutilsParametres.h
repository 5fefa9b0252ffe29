#pragma once
// Helpers shared by the tests of typed parameters.

#include "Objets/Parametres/Parametres.h"

#include "Objets/OutilsFlux.h"

// A parameter of class P, freed at zero references, holding `valeur`.
template <class P>
Ref<P> Parametre(const QString& nom, typename P::TypeValeur valeur) {
    Ref<P> parametre = CreerRef<P>(nom, true);
    parametre->SetValeur(std::move(valeur));
    return parametre;
}

// The complete form's header before the value.
inline QByteArray Entete(const QByteArray& nom, bool libererValeur = false, qint32 attribut = 0) {
    return Hexa("00") + TexteBinaire(nom) + QByteArray(1, char(libererValeur)) + Entier32(attribut);
}
