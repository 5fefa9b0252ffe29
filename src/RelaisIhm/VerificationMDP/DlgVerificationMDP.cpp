/*
 * Builds the password dialog's widgets at fixed positions inside the rounded form's client area,
 * then runs it as a modal wait. Executer fills the fields, centres the window, queues the focus on
 * the password and waits until Terminer hides the window with a result. Only result 1 copies the
 * typed values back. The event filter sends the password's Enter to the "Valider" button, and lets
 * a button press end an input in progress first.
 */
#include "RelaisIhm/VerificationMDP/DlgVerificationMDP.h"

#include "Ihm/AttenteFermeture/AttenteFermeture.h"
#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/ControlesSkin/SkinEdit.h"
#include "Ihm/Dessin/ValeurInactiveLisible.h"
#include "Ihm/Etiquettes/Label.h"
#include "Ihm/PanneauxSkin/SkinPanel.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/Rtl/Chaines.h"
#include "Relais/Verrouillage/VerificationMDP.h"

#include <QKeyEvent>
#include <QScreen>
#include <QValidator>

ORVO_CHAINE_RESSOURCE(DlgVerificationMDP, Connexion, u"Connexion")
ORVO_CHAINE_RESSOURCE(DlgVerificationMDP, MotDePasse, u"Mot de passe")
ORVO_CHAINE_RESSOURCE(DlgVerificationMDP, Identifiant, u"Identifiant de connexion")
ORVO_CHAINE_RESSOURCE(DlgVerificationMDP, Valider, u"Valider")
ORVO_CHAINE_RESSOURCE(DlgVerificationMDP, Annuler, u"Annuler")

namespace {

constexpr int kMargeDlg = 8;
// The edits span the client width less a margin on each side: 216 - 16 = 200 pixels.
constexpr int kLargeurEditionDlg = TDlgVerificationMDP::kLargeurClient - 2 * kMargeDlg;
constexpr int kHauteurPanelBoutonDlg = 40;
constexpr QSize kTailleBoutonDlg{80, 25};

// Whatever is typed or pasted shows in upper case.
class TValidateurMajuscules : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place, character by character, into upper case and accepts it, so no
    // input is refused.
    State validate(QString& texte, int&) const override {
        texte = MajusculesParCaractere(texte);
        return Acceptable;
    }
};

QLabel* LibelleDlg(QWidget* parent, const QString& texte, int haut) {
    auto* libelle = new THvLabel(parent);
    libelle->setText(texte + QStringLiteral(" :"));
    // Sized to its text with the added " :" before being placed.
    libelle->adjustSize();
    libelle->move(kMargeDlg, haut);
    return libelle;
}

template <class TEdition>
TEdition* EditionMajuscules(QWidget* parent, int haut) {
    auto* edition = new TEdition(parent);
    edition->setValidator(new TValidateurMajuscules(edition));
    edition->setGeometry(kMargeDlg, haut, kLargeurEditionDlg, 17);
    return edition;
}

bool EstEntreeDlg(const QEvent& evenement) {
    if (evenement.type() != QEvent::KeyPress) return false;
    // Both the main Return key and the keypad Enter count.
    const int touche = static_cast<const QKeyEvent&>(evenement).key();
    return touche == Qt::Key_Return || touche == Qt::Key_Enter;
}

}  // namespace

TDlgVerificationMDP::TDlgVerificationMDP(QWidget* parent)
    : THvSkinFormArrondie(parent),
      FLibelleUtilisateur(LibelleDlg(Client(), DlgVerificationMDP_RS_Identifiant.Texte(), kMargeDlg)),
      FUtilisateur(EditionMajuscules<THvbsSkinEdit>(Client(), 26)),
      FLibelleMotDePasse(LibelleDlg(Client(), DlgVerificationMDP_RS_MotDePasse.Texte(), 52)),
      FMotDePasse(EditionMajuscules<THvbsSkinPasswordEdit>(Client(), 70)),
      FPanelBouton(new THvSkinPanel(Client())),
      FOK(new THvbsSkinButton(FPanelBouton)),
      FAnnuler(new THvbsSkinButton(FPanelBouton)) {
    SetCaption(DlgVerificationMDP_RS_Connexion.Texte());
    SetFermer(true);
    SetClientSize({kLargeurClient, kHauteurClient});
    // The button panel fills the bottom 40 pixels of the client area, from y 97 in a client 137
    // high.
    FPanelBouton->setGeometry(0, kHauteurClient - kHauteurPanelBoutonDlg, kLargeurClient, kHauteurPanelBoutonDlg);
    for (THvbsSkinButton* bouton : {FOK, FAnnuler}) {
        bouton->SetCharteGraphique(false);
        bouton->resize(kTailleBoutonDlg);
        bouton->installEventFilter(this);
    }
    FAnnuler->SetCaption(DlgVerificationMDP_RS_Annuler.Texte());
    FAnnuler->SetCancel(true);
    FAnnuler->SetModalResult(kResultatAnnuler);
    // "Annuler" sits 8 pixels from the right edge, at x 216 - 8 - 80 = 128, centred vertically at
    // (40 - 25) / 2 = 7. "Valider" goes 8 pixels to its left, at x 40.
    FAnnuler->move(kLargeurClient - kMargeDlg - kTailleBoutonDlg.width(), (kHauteurPanelBoutonDlg - kTailleBoutonDlg.height()) / 2);
    FAnnuler->OnClick = [this] { Terminer(kResultatAnnuler); };
    FOK->SetCaption(DlgVerificationMDP_RS_Valider.Texte());
    FOK->SetDefault(true);
    FOK->SetModalResult(kResultatOK);
    FOK->move(FAnnuler->x() - kMargeDlg - kTailleBoutonDlg.width(), FAnnuler->y());
    FOK->OnClick = [this] { Terminer(kResultatOK); };
    // Both buttons and the title bar's close button end the wait through Terminer, which stores
    // the result and then hides the window.
    OnBoutonFermerTitreClick = [this](QWidget*) { Terminer(kResultatAnnuler); };
    FMotDePasse->installEventFilter(this);
    // Greyed when it cannot be changed, the account still has to be read.
    GarderValeurLisibleInactive(*FUtilisateur);
}

void TDlgVerificationMDP::Remplir(const TDialogueVerificationMDP& dialogue) {
    SetCaption(dialogue.Titre.isEmpty() ? DlgVerificationMDP_RS_Connexion.Texte() : dialogue.Titre);
    FUtilisateur->setText(MajusculesParCaractere(dialogue.Utilisateur));
    FUtilisateur->setEnabled(dialogue.UtilisateurModifiable);
    FMotDePasse->setText(MajusculesParCaractere(dialogue.MotDePasse));
}

bool TDlgVerificationMDP::Executer(TDialogueVerificationMDP& dialogue) {
    Remplir(dialogue);
    // Reset to "Annuler", so any hide that does not go through "Valider" reports a cancel.
    FResultat = kResultatAnnuler;
    // Centres the window on the available area of its screen, when it has one.
    if (const QScreen* ecran = screen()) move(ecran->availableGeometry().center() - rect().center());

    // The focus goes to the password once the window shows.
    QMetaObject::invokeMethod(
        FMotDePasse,
        [this] {
            // Runs from the wait's event loop after the window is shown; the window is activated
            // before the password takes the focus.
            activateWindow();
            FMotDePasse->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
    // If the wait reports the window gone, nothing is copied back and the call returns false.
    if (!AttendreFermeture(*this)) return false;
    const bool valide = FResultat == kResultatOK;
    if (valide) {
        dialogue.Utilisateur = FUtilisateur->text();
        dialogue.MotDePasse = FMotDePasse->text();
    }
    // The password edit is emptied whatever the outcome, once its value has been copied.
    FMotDePasse->clear();
    return valide;
}

void TDlgVerificationMDP::Terminer(int resultat) {
    FResultat = resultat;
    // The result is stored before hiding, so it is already set when the wait ends.
    hide();
}

bool TDlgVerificationMDP::eventFilter(QObject* objet, QEvent* evenement) {
    // Enter in the password is consumed and only moves the focus to "Valider"; it does not
    // validate.
    if (objet == FMotDePasse && EstEntreeDlg(*evenement)) {
        FOK->setFocus(Qt::TabFocusReason);
        return true;
    }
    // A press on a button first ends an in-place input in progress.
    if ((objet == FOK || objet == FAnnuler) && evenement->type() == QEvent::MouseButtonPress)
        TerminerSaisieEnCours(false);
    // Every other event goes on to the form's own filter, including the button presses handled
    // above.
    return THvSkinFormArrondie::eventFilter(objet, evenement);
}
