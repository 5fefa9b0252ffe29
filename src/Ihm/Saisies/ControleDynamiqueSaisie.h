#pragma once
// The in-place input running now: the editor of a list or grid cell
// installs itself here while its input loop runs. Whatever would act while
// an input runs (a mouse-down on a button, a scroll of a list, a window
// closing) first asks TerminerSaisieEnCours to end it, and drops its own
// action when there was one.

#include "Plateforme/Rtl/Interface.h"

#include <QtGlobal>

// The keys that end an in-place input.
enum TypeToucheDeValidation {
    tvAucune,
    tvRetour,
    tvTabulationAvant,
    tvTabulationArriere,
    tvFlecheHaut,
    tvFlecheBas,
    tvDebut,
    tvFin,
    tvPageHaut,
    tvPageBas,
    tvFlecheGauche,
    tvFlecheDroite,
};

// An in-place editor while its input loop runs.
struct IControleDynamiqueSaisie : virtual IInterface {
    ORVO_GUID("{779A1CD7-2B9E-40FE-865C-0BA456AFD36A}")
    // Ends the input, validating it or not.
    virtual void TerminerSaisie(bool valider) = 0;
    // True while the editor shows.
    virtual bool SaisieActive() = 0;
};

// The end flags of the running input loop, which polls them: a request to
// end, with why.
inline constexpr quint8 kFinSaisieDemandee = 1;
inline constexpr quint8 kFinSaisieAnnulee = 2;
inline constexpr quint8 kFinSaisieErreur = 4;  // the loop's own mark
inline constexpr quint8 kFinSaisieValidee = 8;
inline constexpr quint8 kFinSaisiePerteFocus = 16;
quint8& FinSaisie();

// Sets the current controller, or clears it with nil; the reference is
// counted and released at the latest when the program ends.
void SetControleDynamiqueSaisie(const Ref<IControleDynamiqueSaisie>& controleur);
Ref<IControleDynamiqueSaisie> ControleDynamiqueSaisie();
// The unit's initialisation: traces its start.
void InitialiserSaisies();
// True when a controller is set and its editor shows.
bool EstSaisieDynamiqueEnCours();

// When an input runs, asks its loop to end (cancelling, or validating as
// when the focus is lost) and answers true: the caller then drops its own
// action. Answers false and sets nothing otherwise.
bool TerminerSaisieEnCours(bool annuler);
