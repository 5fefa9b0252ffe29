/*
 * Keeps one process-wide input state, the current in-place editor and the end flags its input loop
 * polls, and every function here reaches it through EtatSaisies, which passes FinaliserSaisies so
 * the state can be released. TerminerSaisieEnCours acts only when a controller is set and its
 * editor shows.
 */
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Noyau/MetaInfo.h"

namespace {

struct TEtatSaisies {
    Ref<IControleDynamiqueSaisie> Controleur;
    quint8 FinSaisie = 0;
};

TEtatProcessus<TEtatSaisies> gEtatSaisies;
void FinaliserSaisies() { gEtatSaisies.Liberer(); }
TEtatSaisies& EtatSaisies() { return gEtatSaisies.Obtenir(&FinaliserSaisies); }

}  // namespace

quint8& FinSaisie() { return EtatSaisies().FinSaisie; }

void SetControleDynamiqueSaisie(const Ref<IControleDynamiqueSaisie>& controleur) {
    EtatSaisies().Controleur = controleur;
}

Ref<IControleDynamiqueSaisie> ControleDynamiqueSaisie() { return EtatSaisies().Controleur; }

void InitialiserSaisies() { TracerMessageModule(QStringLiteral("Initialisation du module Saisies.")); }

bool EstSaisieDynamiqueEnCours() {
    const Ref<IControleDynamiqueSaisie> controleur = EtatSaisies().Controleur;
    return controleur && controleur->SaisieActive();
}

bool TerminerSaisieEnCours(bool annuler) {
    if (!EstSaisieDynamiqueEnCours()) return false;
    // The flags are ORed in, never assigned, so a mark already set, such as kFinSaisieErreur,
    // stays; validating also raises the focus-loss flag.
    FinSaisie() |= annuler ? kFinSaisieDemandee | kFinSaisieAnnulee
                           : kFinSaisieDemandee | kFinSaisieValidee | kFinSaisiePerteFocus;
    return true;
}
