#pragma once
// Group boxes: a set of controls framed under a caption. The box keeps a
// strip at its top for the caption band (its height that of "W" in the
// box's font) and a border of BorderWidth on every side; what lies inside is
// the client area (contentsRect), which holds only the children and paints
// nothing of its own. A rounded border runs through the middle of the
// caption, which interrupts it.

#include "Ihm/Activation/TransmetteurActivation.h"
#include "Ihm/Regions/Arrondi.h"
#include "Ihm/Regions/Skinnable.h"

#include <QString>
#include <QWidget>

class THvCustomGroupBox : public QWidget, public TAvecArrondi, public TAvecTransmetteurActivation {
public:
    explicit THvCustomGroupBox(QWidget* parent = nullptr);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    int BorderWidth() const { return FBorderWidth; }
    // Never less than the border's width + round(0.3 × radius).
    void SetBorderWidth(int largeur);

    // On: disabling the box disables every control inside it (the
    // transmitter also fires SurActivation when enabling); off: only the box
    // shows disabled, the controls inside keep their state.
    bool GestionActivation = true;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);

    TColor CouleurLegendeDesactivee() const { return FCouleurLegendeDesactivee; }
    void SetCouleurLegendeDesactivee(TColor couleur);

    // The height of "W" in the box's font, and that of the top strip's band.
    int HauteurW() const;
    virtual int HauteurBande() const { return HauteurW(); }

protected:
    // Margins and shapes follow the font and size.
    void MettreAJourMarges();
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    // The skinned boxes take their skin data here, before painting.
    virtual void AvantPeinture() {}
    // What the border line must not cross (the caption's check box, which
    // lets its parent show through).
    virtual QRect ZoneSansBordure() const { return {}; }

private:
    QString FCaption;
    int FBorderWidth = 10;
    bool FEnabled = true;
    TColor FCouleurLegendeDesactivee;
    QRegion FRegionBordure;
};

// A group box that takes its border colour and font from the skin data.
class THvSkinGroupBox : public THvCustomGroupBox, public TAvecSkinnable {
public:
    explicit THvSkinGroupBox(QWidget* parent = nullptr);

protected:
    void AvantPeinture() override;
    void changeEvent(QEvent* evenement) override;

private:
    void AppliquerSkin(THvbsSkinData* skinData);
};
