#include "Objets/Parametres/Parametres.h"

#include "Plateforme/Rtl/Chaines.h"

namespace {
// In their order of declaration.
template <class... P>
struct TParametres {
    static void Declarer() { (P::DeclarerMetaInfoClasse(), ...); }
    // Without declaring them: a test of what a fresh process reads asks.
    static QStringList Noms() { return {MajusculesAscii(P::ClasseStatique()->NomClasse())...}; }
};
using TousLesParametres = TParametres<TParametreCardinal, TParametreInteger, TParametreInt64, TParametreBooleen,
                                      TParametreSingle, TParametreReal, TParametreDuree, TParametreString,
                                      TParametreDateTime, TParametreObject, TParametreInterface, TParametreDomaine>;
}  // namespace

void DeclarerParametres() {
    TracerMessageModule(QStringLiteral("Initialisation du module Parametres."));
    TousLesParametres::Declarer();
}

QStringList NomsClassesParametres() { return TousLesParametres::Noms(); }
