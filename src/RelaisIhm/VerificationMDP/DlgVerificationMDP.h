#pragma once
// The password dialog: the user's identity and his password, both typed in
// upper case, the password masked. Enter in the password moves to "Valider";
// "Valider" closes it with 1, "Annuler", Escape and the title bar's close
// button with 2. What it shows and what is done with what was typed is the
// dialog's logic (TDialogueVerificationMDP); the window only shows it.

#include "Ihm/Formes/SkinFormArrondie.h"

class QLabel;
class THvbsSkinButton;
class THvbsSkinEdit;
class THvbsSkinPasswordEdit;
class THvSkinPanel;
class TDialogueVerificationMDP;

class TDlgVerificationMDP : public THvSkinFormArrondie {
public:
    static constexpr int kLargeurClient = 216;
    static constexpr int kHauteurClient = 137;
    static constexpr int kResultatOK = 1;
    static constexpr int kResultatAnnuler = 2;

    explicit TDlgVerificationMDP(QWidget* parent = nullptr);

    // Shows the dialogue's title, user (editable or not) and password.
    void Remplir(const TDialogueVerificationMDP& dialogue);
    // Shows the dialogue's title, user and password and waits until the
    // window closes; closed with "Valider", what was typed goes back into
    // the dialogue, and the password edit is emptied. True: "Valider".
    bool Executer(TDialogueVerificationMDP& dialogue);

    // The button that closed the last wait (2 when closed otherwise).
    int Resultat() const { return FResultat; }

    QLabel* LUserName() const { return FLibelleUtilisateur; }
    THvbsSkinEdit* PUserName() const { return FUtilisateur; }
    QLabel* Label1() const { return FLibelleMotDePasse; }
    THvbsSkinPasswordEdit* EditMotDePasse() const { return FMotDePasse; }
    THvSkinPanel* PanelBouton() const { return FPanelBouton; }
    THvbsSkinButton* OKBtn() const { return FOK; }
    THvbsSkinButton* CancelBtn() const { return FAnnuler; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Terminer(int resultat);

    QLabel* FLibelleUtilisateur;
    THvbsSkinEdit* FUtilisateur;
    QLabel* FLibelleMotDePasse;
    THvbsSkinPasswordEdit* FMotDePasse;
    THvSkinPanel* FPanelBouton;
    THvbsSkinButton* FOK;
    THvbsSkinButton* FAnnuler;
    int FResultat = kResultatAnnuler;
};
