#pragma once
// The skinned slider: a track and a thumb, 17 high, drawn from the skin
// element "slider" (thumb "normal", track "piste") or plainly without one.
// Its background is the colour set's CouleurLight once it has skin data.
// The thumb follows the left button; the arrow keys, Home and End move it.

#include "Ihm/ControlesSkin/PlageValeurs.h"
#include "Ihm/Dessin/Color.h"


#include <functional>

class THvbsSkinSlider : public TbsControleAPlage {
public:
    explicit THvbsSkinSlider(QWidget* parent = nullptr);

    TColor Couleur() const { return FCouleur; }

    // Told each change of the value.
    std::function<void()> OnChange;

    QRect Curseur() const;
    // Where the thumb's middle stands at that value: the stop of a step.
    int CentreArret(int valeur) const;

protected:
    void Changee(bool change) override;
    void LireElement() override;
    void Peindre(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void Suivre(int x);
    TColor FCouleur;
    bool FGlissement = false;
};
