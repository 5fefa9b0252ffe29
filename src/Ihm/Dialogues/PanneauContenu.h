#pragma once
// The content panel of dialogs: a rounded panel whose border width insets
// the frame it holds (the frame fills what is left), as a panel's border
// width does.

#include "Ihm/Panneaux/PanelArrondi.h"

#include <QPointer>

class TPanneauContenu : public THvCustomPanelArrondi {
public:
    explicit TPanneauContenu(QWidget* parent = nullptr) : THvCustomPanelArrondi(parent) {}

    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int largeur);
    // Whether the panel's corners are rounded (some corner, some radius).
    bool AvecCoinsArrondis() const { return GetCoinsArrondis() != 0 && GetRayonCourbure() > 0; }
    // The child that fills the inner area; nil: none.
    void SetRemplissage(QWidget* enfant);
    QWidget* Remplissage() const { return FRemplissage; }
    // The child fills the inner area (also done at each resize, which Qt
    // delivers to a hidden widget only when it shows).
    void Placer();

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:

    int FBorderWidth = 0;
    QPointer<QWidget> FRemplissage;
};
