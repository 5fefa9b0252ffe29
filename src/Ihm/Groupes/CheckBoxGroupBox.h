#pragma once
// A group box whose caption is a check box in its top strip: what the check
// box switches is the window's business (OnCBClick). The strip is as high
// as the check box when it is taller than the font's line.

#include "Ihm/Cases/CustomCBRB.h"
#include "Ihm/Groupes/GroupBox.h"

class THvCustomCheckBoxGroupBox : public THvCustomGroupBox {
public:
    explicit THvCustomCheckBoxGroupBox(QWidget* parent = nullptr);

    // The check box's caption (the box's own stays empty).
    const QString& Caption() const;
    void SetCaption(const QString& caption);
    bool CBChecked() const;
    void SetCBChecked(bool coche);
    TCheckBoxState CBState() const;
    void SetCBState(TCheckBoxState etat);
    bool CBAllowGrayed() const;
    void SetCBAllowGrayed(bool permis);
    // The check box's click.
    void SetOnCBClick(const THvCustomCBRB::TEvenement& evenement);

    THvCustomCheckBox& CaseACocher() const { return *FCase; }
    int HauteurBande() const override;

protected:
    // The skinned box gives a skinned check box (made as its child).
    THvCustomCheckBoxGroupBox(QWidget* parent, THvCustomCheckBox* caseACocher);
    QRect ZoneSansBordure() const override { return FCase->geometry(); }
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void PlacerCase();

    THvCustomCheckBox* FCase = nullptr;  // a child of the box
};

// Colours of the skin's set and the skin's font 1, whatever UseSkinFont says.
class THvSkinCheckBoxGroupBox : public THvCustomCheckBoxGroupBox, public TAvecSkinnable {
public:
    explicit THvSkinCheckBoxGroupBox(QWidget* parent = nullptr);

protected:
    void AvantPeinture() override;

private:
    void AppliquerSkin(THvbsSkinData* skinData);
};
