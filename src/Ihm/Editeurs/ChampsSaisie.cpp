#include "Ihm/Editeurs/ChampsSaisie.h"

#include "Objets/Noyau/ObjetInterfacable.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace {

bool EstToucheEntree(int touche) { return touche == Qt::Key_Return || touche == Qt::Key_Enter; }
bool EstToucheTabulation(int touche) { return touche == Qt::Key_Tab || touche == Qt::Key_Backtab; }

// The controller of one editor's input: it holds the editor by a guarded
// pointer, since the editor may go (with its parent) while it is installed.
class TControleurChampsSaisie : public TObjetInterfacable, public virtual IControleDynamiqueSaisie {
    ORVO_CLASSE(TControleurChampsSaisie, TObjetInterfacable)

public:
    TControleurChampsSaisie(QLineEdit& edition, TChampsSaisie& champs)
        : TObjetInterfacable(true), FEdition(&edition), FChamps(champs) {}

    void TerminerSaisie(bool valider) override {
        if (FEdition) FChamps.TerminerSaisie(valider);
    }
    bool SaisieActive() override { return FEdition && FEdition->isVisible(); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IControleDynamiqueSaisie>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    QPointer<QLineEdit> FEdition;
    TChampsSaisie& FChamps;  // the editor itself, reached only while FEdition lives
};

}  // namespace

bool ToucheRetour(int touche, Qt::KeyboardModifiers, bool, bool, TypeToucheDeValidation& validation) {
    if (!EstToucheEntree(touche)) return false;
    validation = tvRetour;
    return true;
}

bool ToucheRetourOuTabulation(int touche, Qt::KeyboardModifiers etat, bool caretAuDebut, bool caretALaFin,
                              TypeToucheDeValidation& validation) {
    if (ToucheRetour(touche, etat, caretAuDebut, caretALaFin, validation)) return true;
    if (!EstToucheTabulation(touche)) return false;
    validation = tvTabulationAvant;
    return true;
}

// What both editors share --------------------------------------------------

void TChampsSaisie::SetRappelTouche(TToucheSaisieProc rappel) {
    FRappel = rappel ? std::move(rappel) : TToucheSaisieProc(ToucheRetour);
}

void TChampsSaisie::TerminerSaisie(bool valider) {
    FinSaisie() |= valider && !RequisEtVide() ? kSaisieValideeEnQuittant : kSaisieAnnulee;
}

Ref<IControleDynamiqueSaisie> TChampsSaisie::Controleur() {
    return CreerRef<TControleurChampsSaisie>(FEdition, *this);
}

bool TChampsSaisie::OffrirTouche(const QKeyEvent& evenement, bool caretAuDebut, bool caretALaFin) {
    if (!FRappel(evenement.key(), evenement.modifiers(), caretAuDebut, caretALaFin, FToucheValidation)) return false;
    if (RequisEtVide()) return false;
    FinSaisie() |= kSaisieValidee | kSaisieParTouche;
    return true;
}

bool TChampsSaisie::TraiterTouche(const QKeyEvent& evenement, bool caretAuDebut, bool caretALaFin) {
    if (evenement.key() == Qt::Key_Escape) {
        FinSaisie() |= kSaisieAnnulee;
        return true;
    }
    if (OffrirTouche(evenement, caretAuDebut, caretALaFin)) return true;
    if (!EstToucheEntree(evenement.key())) return false;
    // A required editor left empty keeps Enter to itself and goes on.
    if (!RequisEtVide()) FinSaisie() |= kSaisieValidee;
    return true;
}

void TChampsSaisie::PerdreFocus(const QFocusEvent& evenement) {
    // The editor's own context menu does not leave it.
    if (evenement.reason() == Qt::PopupFocusReason) return;
    quint8& drapeaux = FinSaisie();
    if (drapeaux == 0)
        drapeaux = RequisEtVide() ? kSaisieAnnulee : kSaisieValideeEnQuittant;
    else if ((drapeaux & kSaisieQuittee) != 0 && RequisEtVide())
        drapeaux = kSaisieAnnulee;
}

// Text editor ----------------------------------------------------------------

TChampsSaisieSimple::TChampsSaisieSimple(QWidget* parent) : QLineEdit(parent), TChampsSaisie(static_cast<QLineEdit&>(*this)) {
    hide();
    setFrame(false);
}

bool TChampsSaisieSimple::TraiterToucheTexte(const QKeyEvent& evenement) {
    const bool sansSelection = !hasSelectedText();
    return TraiterTouche(evenement, sansSelection && cursorPosition() == 0,
                         sansSelection && cursorPosition() == text().size());
}

bool TChampsSaisieSimple::event(QEvent* evenement) {
    if (evenement->type() == QEvent::ShortcutOverride) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (EstToucheEntree(touche) || touche == Qt::Key_Escape || touche == Qt::Key_Left || touche == Qt::Key_Right) {
            evenement->accept();
            return true;
        }
    }
    // Tab is offered to the callback before Qt moves the focus with it; a
    // Tab the callback refuses moves the focus, which leaves the editor.
    if (evenement->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        if (EstToucheTabulation(touche->key()) && TraiterToucheTexte(*touche)) {
            touche->accept();
            return true;
        }
    }
    return QLineEdit::event(evenement);
}

void TChampsSaisieSimple::keyPressEvent(QKeyEvent* evenement) {
    if (TraiterToucheTexte(*evenement)) {
        evenement->accept();
        return;
    }
    QLineEdit::keyPressEvent(evenement);
}

void TChampsSaisieSimple::focusOutEvent(QFocusEvent* evenement) {
    QLineEdit::focusOutEvent(evenement);
    PerdreFocus(*evenement);
}

// Integer editor -------------------------------------------------------------

TChampsSaisieEntier::TChampsSaisieEntier(QWidget* parent) : THvEditEntier(parent), TChampsSaisie(static_cast<QLineEdit&>(*this)) {
    hide();
    setFrame(false);
}

void TChampsSaisieEntier::keyPressEvent(QKeyEvent* evenement) {
    // Keys are offered to the callback without caret position.
    if (TraiterTouche(*evenement, false, false)) {
        evenement->accept();
        return;
    }
    THvEditEntier::keyPressEvent(evenement);
}

void TChampsSaisieEntier::focusOutEvent(QFocusEvent* evenement) {
    // The flags first: a required editor left empty is cancelled before the
    // edit writes its value back into the text.
    PerdreFocus(*evenement);
    THvEditEntier::focusOutEvent(evenement);
}
