/*
 * Builds the check-box message boxes. Each constructor gives its base box TFrameNCheckBox as the
 * frame class, and INCheckBoxable then ties the frame's size changes to the box's fitting.
 * INCheckBoxable's accessors find the frame again by a dynamic cast on every call, so they do
 * nothing when the content is another frame. THvCustomDelai owns at most one timer, made on first
 * need from the injected factory, and its expiry sets the box's result to 1.
 */
#include "Ihm/BoitesMessage/BoitesNCheckBox.h"

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Objets/Services/InformationApplication.h"
#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(HvMessagesNCheckBox, Confirmation, u"Confirmation")
ORVO_CHAINE_RESSOURCE(HvMessagesNCheckBox, Information, u"Information")

INCheckBoxable::INCheckBoxable(THvCustomBoiteDeDialogue* boite) : FBoite(boite) {
    // Every later layout of the frame refits the box through this hook. With another frame the
    // hook is not set, but the box is still fitted once below.
    if (TFrameNCheckBox* cadre = NCheckBox()) cadre->SurChangementTaille = [boite] { boite->AjusterTailleAuContenu(); };
    FBoite->AjusterTailleAuContenu();
}

// Null when the box's content is not a TFrameNCheckBox; each accessor below checks for that before
// it acts.
TFrameNCheckBox* INCheckBoxable::NCheckBox() const { return dynamic_cast<TFrameNCheckBox*>(FBoite->Cadre()); }

QString INCheckBoxable::Texte(TFrameNCheckBox::TTexte texte) const {
    const TFrameNCheckBox* cadre = NCheckBox();
    return cadre ? cadre->Texte(texte) : QString();
}

void INCheckBoxable::SetTexte(TFrameNCheckBox::TTexte texte, const QString& valeur) {
    if (TFrameNCheckBox* cadre = NCheckBox()) cadre->SetTexte(texte, valeur);
}

int INCheckBoxable::Largeur() const {
    const TFrameNCheckBox* cadre = NCheckBox();
    return cadre ? cadre->Largeur() : 0;
}

void INCheckBoxable::SetLargeur(int largeur) {
    if (TFrameNCheckBox* cadre = NCheckBox()) cadre->SetLargeur(largeur);
}

QString TitreNCheckBox(const QString& base) {
    if (const Ref<IInformationApplication> identite = GetInformationApplication())
        return base + QStringLiteral(" - ") + identite->GetNomEtAnnee();
    return base;
}

THvSkinBoiteDeDialogueNCheckBox::THvSkinBoiteDeDialogueNCheckBox(QWidget* proprietaire, THvBDBoutons boutons,
                                                                 const QString& titre, THvbsSkinData* skinData)
    : THvCustomSkinBoiteDeDialogue(proprietaire, boutons, titre, ClasseCadre<TFrameNCheckBox>(), skinData),
      INCheckBoxable(this) {}

THvConfirmationNCheckBox::THvConfirmationNCheckBox(QWidget* proprietaire, THvBDBoutons boutons,
                                                   THvbsSkinData* skinData)
    : THvcustomConfirmation(proprietaire, boutons, ClasseCadre<TFrameNCheckBox>(), skinData,
                            TitreNCheckBox(HvMessagesNCheckBox_RS_Confirmation.Texte())),
      INCheckBoxable(this) {}

THvInformationNCheckBox::THvInformationNCheckBox(QWidget* proprietaire, THvbsSkinData* skinData)
    : THvCustomInformation(proprietaire, ClasseCadre<TFrameNCheckBox>(), skinData,
                           TitreNCheckBox(HvMessagesNCheckBox_RS_Information.Texte())),
      INCheckBoxable(this) {
    SetBoutonFermerTitre(false);
}

THvMrFicheNCheckBox::THvMrFicheNCheckBox(QWidget* proprietaire, const QString& titre, THvbsSkinData* skinData)
    : THvMrFiche(proprietaire, titre, ClasseCadre<TFrameNCheckBox>(), skinData), INCheckBoxable(this) {
    SetBoutonFermerTitre(true);
}

void THvCustomDelai::SetDelai(qint32 millisecondes) {
    // Zero or a negative value stops and frees the timer, so GetDelai answers 0 from then on.
    if (millisecondes <= 0) {
        FMinuteur.reset();
        FDelai = 0;
        return;
    }
    // The timer is made once and reused. A restart first stops it, so the new interval counts from
    // now: SetDelai(3000) two seconds into a 5000 ms delay closes the box 3 s later.
    if (!FMinuteur)
        FMinuteur = FMinuteurs.CreerMinuteur([this] { SansException([this] { Expirer(); }); });
    else
        FMinuteur->Arreter();
    FDelai = millisecondes;
    FMinuteur->Demarrer(millisecondes);
}

void THvCustomDelai::Expirer() {
    // The result is set even when the box is not modal, so a queued box already counts as
    // answered. Only an expiry that comes while it is shown modally closes it.
    FBoite->SetModalResult(1);
    if (FBoite->EnModal()) FBoite->close();
}
