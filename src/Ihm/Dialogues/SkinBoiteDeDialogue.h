#pragma once
// The skinned dialog: the dialog family with the skinned dialog band, its
// colours taken from the skin data's current set (form: the lightest shade,
// border: the dark one) and a band that shows whether the window is active.

#include "Ihm/Dialogues/BoiteDeDialogue.h"

class THvSkinPanelTitreDlg;

class THvCustomSkinBoiteDeDialogue : public THvCustomBoiteDeDialogue {
public:
    THvCustomSkinBoiteDeDialogue(QWidget* proprietaire, THvBDBoutons boutons = {}, const QString& titre = {},
                                 TClasseCadre classeCadre = nullptr, THvbsSkinData* skinData = nullptr,
                                 const TGraphique* image = nullptr);

    THvSkinPanelTitreDlg* BandeauSkin() const;

protected:
    void InitialisationSkin(THvbsSkinData* skinData) override;
    void changeEvent(QEvent* evenement) override;

private:
    void AppliquerCouleursSkin(THvbsSkinData* skinData);
};

// The published skinned dialog.
class THvSkinBoiteDeDialogue : public THvCustomSkinBoiteDeDialogue {
public:
    explicit THvSkinBoiteDeDialogue(QWidget* proprietaire = nullptr, THvBDBoutons boutons = {},
                                    const QString& titre = {}, TClasseCadre classeCadre = nullptr,
                                    THvbsSkinData* skinData = nullptr)
        : THvCustomSkinBoiteDeDialogue(proprietaire, boutons, titre, classeCadre, skinData) {}
};
