/*
 * Keeps the finalisation list in a function-local static and runs it last first, taking each entry
 * off before calling it so a finaliser that registers again cannot loop forever.
 */
#include "Objets/Noyau/ClasseFinalisable.h"

namespace {
QList<TypeClasseFinalisable>& Liste() {
    static QList<TypeClasseFinalisable> liste;
    return liste;
}
constexpr int kCroissancesMax = 100;
}  // namespace

void TClasseFinalisable::Enregistrer(TypeClasseFinalisable classe) { Liste().append(classe); }

const QList<TypeClasseFinalisable>& TClasseFinalisable::Classes() { return Liste(); }

void TClasseFinalisable::FinaliserTout() {
    auto& liste = Liste();
    int croissances = 0;
    while (!liste.isEmpty()) {
        const TypeClasseFinalisable classe = liste.takeLast();
        const qsizetype avant = liste.size();
        try {
            classe();
        } catch (...) {
            // a failing finaliser must not keep the others from running
        }
        // Only calls that left the list longer count; after 100 of them the remaining entries are
        // left unrun.
        if (liste.size() > avant && ++croissances > kCroissancesMax) break;
    }
}
