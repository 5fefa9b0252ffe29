#pragma once
// The in-place editors: TChampsSaisieSimple (text) and TChampsSaisieEntier
// (integer). Each is created hidden and borderless for one input, over a
// rectangle of a control, and ends that input by setting the end flags of
// the running input loop (FinSaisie, Ihm/Saisies): validated by Enter or by
// a key its callback accepts, cancelled by Escape, validated or cancelled
// when it loses the focus or is ended from outside through its controller.

#include "Ihm/Editeurs/EditEntier.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"

#include <QLineEdit>

#include <functional>

class QKeyEvent;

// The end flags as the editors set and read them: the input is validated
// ($01), cancelled ($02), ended by an exception ($04), ended by a key or by
// leaving the editor ($08), ended by leaving or from outside ($10).
inline constexpr quint8 kSaisieValidee = kFinSaisieDemandee;
inline constexpr quint8 kSaisieAnnulee = kFinSaisieAnnulee;
inline constexpr quint8 kSaisieErreur = kFinSaisieErreur;
inline constexpr quint8 kSaisieParTouche = kFinSaisieValidee;
inline constexpr quint8 kSaisieQuittee = kFinSaisiePerteFocus;
inline constexpr quint8 kSaisieValideeEnQuittant = kSaisieValidee | kSaisieParTouche | kSaisieQuittee;

// Validated and not cancelled.
constexpr bool EstSaisieValidee(quint8 drapeaux) {
    return (drapeaux & kSaisieValidee) != 0 && (drapeaux & kSaisieAnnulee) == 0;
}

// Asked for each key: the key, the modifiers, whether the caret is at the
// start and at the end of the text (no selection); sets the validation key
// and answers true when the key ends the input.
using TToucheSaisieProc = std::function<bool(int touche, Qt::KeyboardModifiers etat, bool caretAuDebut,
                                             bool caretALaFin, TypeToucheDeValidation& validation)>;

// The default: Enter alone ends the input (tvRetour).
bool ToucheRetour(int touche, Qt::KeyboardModifiers etat, bool caretAuDebut, bool caretALaFin,
                  TypeToucheDeValidation& validation);
// Enter (tvRetour) or Tab (tvTabulationAvant).
bool ToucheRetourOuTabulation(int touche, Qt::KeyboardModifiers etat, bool caretAuDebut, bool caretALaFin,
                              TypeToucheDeValidation& validation);

// What both editors share.
class TChampsSaisie {
public:
    TChampsSaisie(const TChampsSaisie&) = delete;
    TChampsSaisie& operator=(const TChampsSaisie&) = delete;
    virtual ~TChampsSaisie() = default;

    // A required editor cannot be validated empty.
    bool Requis() const { return FRequis; }
    void SetRequis(bool valeur) { FRequis = valeur; }
    bool RequisEtVide() const { return FRequis && FEdition.text().isEmpty(); }
    // Nil gives the default callback.
    void SetRappelTouche(TToucheSaisieProc rappel);
    TypeToucheDeValidation ToucheValidation() const { return FToucheValidation; }

    // Ends the input: cancelled, or validated unless required and empty.
    void TerminerSaisie(bool valider);
    bool SaisieActive() const { return FEdition.isVisible(); }
    // The input controller to install while the editor's input runs; it
    // does nothing once the editor is gone.
    Ref<IControleDynamiqueSaisie> Controleur();

protected:
    explicit TChampsSaisie(QLineEdit& edition) : FEdition(edition) {}

    // Offers the key to the callback; true when it ended the input (the
    // key is then swallowed).
    bool OffrirTouche(const QKeyEvent& evenement, bool caretAuDebut, bool caretALaFin);
    // Escape cancels; a key the callback accepts ends the input; Enter
    // validates unless required and empty. True when the key was one of
    // them (it is then swallowed).
    bool TraiterTouche(const QKeyEvent& evenement, bool caretAuDebut, bool caretALaFin);
    void PerdreFocus(const QFocusEvent& evenement);

private:
    QLineEdit& FEdition;
    bool FRequis = false;
    TToucheSaisieProc FRappel = ToucheRetour;
    TypeToucheDeValidation FToucheValidation = tvAucune;
};

class TChampsSaisieSimple : public QLineEdit, public TChampsSaisie {
public:
    explicit TChampsSaisieSimple(QWidget* parent);

protected:
    bool event(QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;

private:
    bool TraiterToucheTexte(const QKeyEvent& evenement);
};

class TChampsSaisieEntier : public THvEditEntier, public TChampsSaisie {
public:
    explicit TChampsSaisieEntier(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
};
