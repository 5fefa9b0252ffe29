/*
 * Puts a check box in the group box's caption strip: the group box creates or takes the box,
 * parents it, keeps it out of focus and tab order, and watches its resizes through an event
 * filter. Caption, check state and click handler are forwarded to the box, and each caption, size
 * or direction change recomputes the margins and moves the box to the leading corner. The skinned
 * subclass applies the skin's colours and font from a callback run by its skinnable helper before
 * painting.
 */
#include "Ihm/Groupes/CheckBoxGroupBox.h"

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QEvent>

#include <algorithm>

THvCustomCheckBoxGroupBox::THvCustomCheckBoxGroupBox(QWidget* parent)
    : THvCustomCheckBoxGroupBox(parent, new THvCustomCheckBox) {}

THvCustomCheckBoxGroupBox::THvCustomCheckBoxGroupBox(QWidget* parent, THvCustomCheckBox* caseACocher)
    : THvCustomGroupBox(parent), FCase(caseACocher) {
    // The group box becomes the box's Qt parent, so the box is destroyed with it.
    FCase->setParent(this);
    FCase->SetTabStop(false);
    FCase->setFocusPolicy(Qt::NoFocus);
    // The filter reports the box's own resizes to eventFilter.
    FCase->installEventFilter(this);
    FCase->show();
    // Margins are recomputed now that FCase is set; the base constructor laid them out with it
    // null.
    MettreAJourMarges();
    PlacerCase();
}

const QString& THvCustomCheckBoxGroupBox::Caption() const { return FCase->Caption(); }

void THvCustomCheckBoxGroupBox::SetCaption(const QString& caption) {
    FCase->SetCaption(caption);
    // A hidden check box is resized without telling anyone.
    MettreAJourMarges();
    PlacerCase();
}

bool THvCustomCheckBoxGroupBox::CBChecked() const { return FCase->Checked(); }

void THvCustomCheckBoxGroupBox::SetCBChecked(bool coche) { FCase->SetChecked(coche); }

TCheckBoxState THvCustomCheckBoxGroupBox::CBState() const { return FCase->State(); }

void THvCustomCheckBoxGroupBox::SetCBState(TCheckBoxState etat) { FCase->SetState(etat); }

bool THvCustomCheckBoxGroupBox::CBAllowGrayed() const { return FCase->AllowGrayed(); }

void THvCustomCheckBoxGroupBox::SetCBAllowGrayed(bool permis) { FCase->SetAllowGrayed(permis); }

void THvCustomCheckBoxGroupBox::SetOnCBClick(const THvCustomCBRB::TEvenement& evenement) { FCase->OnClick = evenement; }

int THvCustomCheckBoxGroupBox::HauteurBande() const {
    // Nil while the base's constructor lays the margins out.
    return FCase ? std::max(HauteurW(), FCase->height()) : HauteurW();
}

void THvCustomCheckBoxGroupBox::PlacerCase() {
    const bool droiteAGauche = layoutDirection() == Qt::RightToLeft;
    // In right-to-left layouts the box sits at the right edge, otherwise at the left; its top is
    // always 0.
    FCase->move(droiteAGauche ? width() - FCase->width() : 0, 0);
}

void THvCustomCheckBoxGroupBox::resizeEvent(QResizeEvent* evenement) {
    THvCustomGroupBox::resizeEvent(evenement);
    PlacerCase();
}

void THvCustomCheckBoxGroupBox::changeEvent(QEvent* evenement) {
    THvCustomGroupBox::changeEvent(evenement);
    // Only a layout direction change moves the box; other changes go to the base alone.
    if (evenement->type() == QEvent::LayoutDirectionChange) PlacerCase();
}

bool THvCustomCheckBoxGroupBox::eventFilter(QObject* objet, QEvent* evenement) {
    // The check box sizes itself to its caption and font: the strip follows
    // (once shown; before, the caption's setter does it).
    if (objet == FCase && evenement->type() == QEvent::Resize) {
        MettreAJourMarges();
        PlacerCase();
    }
    // The base filter still sees every event, including the resizes handled above.
    return THvCustomGroupBox::eventFilter(objet, evenement);
}

THvSkinCheckBoxGroupBox::THvSkinCheckBoxGroupBox(QWidget* parent)
    : THvCustomCheckBoxGroupBox(parent), TAvecSkinnable(this) {
    // The skin is applied from the callback the skinnable helper runs when it initialises its
    // data.
    Skinnable().SetOnInitialiseSkinData([this](THvbsSkinData* skinData) { AppliquerSkin(skinData); });
}

// Runs the helper's initialisation from the paint path, which reaches AppliquerSkin through the
// constructor's callback.
void THvSkinCheckBoxGroupBox::AvantPeinture() { Skinnable().InitSiNecessaire(); }

void THvSkinCheckBoxGroupBox::AppliquerSkin(THvbsSkinData* skinData) {
    const TJeuxCouleurs& jeu = skinData->SkinJeuxCouleurs();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, CouleurQt(jeu.CouleurLight));
    setPalette(palette);
    CaseACocher().SetCouleurCoche(jeu.CouleurFoncee);
    CaseACocher().SetCouleurFondEnfonce(jeu.CouleurMoyen1);
    GetCouleurBordure().SetCouleurActive(jeu.CouleurMoyen1);
    const QFont& police = skinData->GetPolice(1).Police;
    // The font is set only when it differs, since setting it reaches the check box, whose resize
    // then recomputes the strip.
    if (font() != police) setFont(police);
    update();
}
