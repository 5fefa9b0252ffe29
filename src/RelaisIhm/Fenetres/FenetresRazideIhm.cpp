/*
 * Turns the start-up's window requests into calls on real Qt widgets and runs the login dialog.
 * The main and client windows sit in two guarded slots, so a destroyed widget reads as null and
 * the request is dropped. Afficher queues a dialog request that a zero-delay timer opens later,
 * and Masquer or LibererDialogueConnexion forgets it. Each forgetting bumps FGeneration, and
 * Connecter and Annuler compare it with the generation saved at opening, so an answer from an
 * earlier showing is dropped.
 */
#include "RelaisIhm/Fenetres/FenetresRazideIhm.h"

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Relais/Verrouillage/VerificationMDP.h"

#include <QApplication>
#include <QTimer>

TFenetresRazideIhm::TFenetresRazideIhm() : TObjetInterfacable(true) {}

TFenetresRazideIhm::~TFenetresRazideIhm() = default;

void TFenetresRazideIhm::SetFenetre(TypeFenetreRazide fenetre, QWidget* widget) {
    // Only these two kinds are stored; any other kind is ignored, which keeps the index within the
    // two-slot array.
    if (fenetre == FR_Principale || fenetre == FR_Client) FFenetres[fenetre] = widget;
}

QWidget* TFenetresRazideIhm::Fenetre(TypeFenetreRazide fenetre) const {
    // QPointer::data() returns null once the widget has been destroyed, so callers skip a freed
    // window.
    return fenetre == FR_Principale || fenetre == FR_Client ? FFenetres[fenetre].data() : nullptr;
}

void TFenetresRazideIhm::RestaurerApplication() {
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (fenetre->windowState() & Qt::WindowMinimized)
            fenetre->setWindowState(fenetre->windowState() & ~Qt::WindowMinimized);
}

void TFenetresRazideIhm::Afficher(TypeFenetreRazide fenetre) {
    if (fenetre == FR_DialogueConnexion) {
        // A request is queued only while the dialog is enabled, not freed and not already pending,
        // so several Afficher calls in a row open it once.
        if (FDialogueActif && !FDialogueLibere && !FDialogueDemande) {
            FDialogueDemande = true;
            // Out of the current step: the dialog waits in a loop of its own.
            QTimer::singleShot(0, &FContexte, [this] { SansException([this] { OuvrirDialogue(); }); });
        }
        return;
    }
    if (QWidget* widget = Fenetre(fenetre)) {
        widget->show();
        widget->raise();
    }
}

void TFenetresRazideIhm::Masquer(TypeFenetreRazide fenetre) {
    if (fenetre == FR_DialogueConnexion) {
        OublierDialogue();
        return;
    }
    if (QWidget* widget = Fenetre(fenetre)) widget->hide();
}

void TFenetresRazideIhm::Activer(TypeFenetreRazide fenetre, bool actif) {
    if (fenetre == FR_DialogueConnexion) {
        FDialogueActif = actif;
        return;
    }
    if (QWidget* widget = Fenetre(fenetre)) widget->setEnabled(actif);
}

void TFenetresRazideIhm::LibererDialogueConnexion() {
    FDialogueLibere = true;
    OublierDialogue();
}

void TFenetresRazideIhm::AfficherAPropos() {
    if (AfficherAProposFenetre) AfficherAProposFenetre();
}

void TFenetresRazideIhm::OublierDialogue() {
    // Bumping the generation makes Connecter and Annuler refuse any answer from the showing that
    // was open until now.
    ++FGeneration;
    FDialogueDemande = false;
    // Open, it closes: no answer is awaited any more.
    if (FDialogueOuvert)
        if (const Ref<IFenetreVerificationMDP> fenetre = GetFenetreVerificationMDP()) fenetre->Fermer();
}

void TFenetresRazideIhm::OuvrirDialogue() {
    // Hidden or freed before its turn came.
    if (!FDialogueDemande || FDialogueOuvert || FDialogueLibere) return;
    // Saving the generation here ties the coming answer to this showing.
    FDialogueOuvert = true;
    FGenerationOuverte = FGeneration;
    // The dialog's logic: the default identity, the password upper-cased, this
    // object told the answer.
    const Ref<TFenetresRazideIhm> garde(this);
    // Its destructor runs when Executer returns or throws. It clears the open flag, and it clears
    // the request only if no hide happened during the run: after a hide, OublierDialogue has
    // already cleared it and a later Afficher may have set it again.
    struct TFin {
        TFenetresRazideIhm& F;
        ~TFin() {
            F.FDialogueOuvert = false;
            if (F.FGenerationOuverte == F.FGeneration) F.FDialogueDemande = false;
        }
    } fin{*this};
    TDialogueVerificationMDP dialogue(this);
    dialogue.Executer();
}

Ref<IGestionVerificationMDPReseau> TFenetresRazideIhm::Demarrage() {
    // Null when the Razide customisation does not offer the interface, so each caller checks the
    // result before using it.
    return Supports<IGestionVerificationMDPReseau>(GetPersonnalisationRazide());
}

void TFenetresRazideIhm::GetIdentiteParDefaut(QString& titre, QString& utilisateur, bool& utilisateurModifiable) {
    if (const Ref<IGestionVerificationMDPReseau> demarrage = Demarrage())
        demarrage->GetIdentiteParDefaut(titre, utilisateur, utilisateurModifiable);
}

void TFenetresRazideIhm::Connecter(const QString& utilisateur, const QString& motDePasse) {
    // For example, opened at generation 3, then hidden (generation 4): the answer is dropped and
    // the start-up never sees it.
    if (FGenerationOuverte != FGeneration) return;
    if (const Ref<IGestionVerificationMDPReseau> demarrage = Demarrage()) demarrage->Connecter(utilisateur, motDePasse);
}

void TFenetresRazideIhm::Annuler() {
    if (FGenerationOuverte != FGeneration) return;
    if (const Ref<IGestionVerificationMDPReseau> demarrage = Demarrage()) demarrage->Annuler();
}
