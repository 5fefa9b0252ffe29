/*
 * Turns the pointer's x into a value of the range held by TbsControleAPlage and turns a value back
 * into a thumb of fixed width placed along the rest of the width. A left press starts a drag that
 * follows each move until the left button is released; arrow keys step by one and Home and End
 * jump to the ends. Changee repaints on every call and tells OnChange only when its flag is true.
 * Painting uses the skin's areas when an element is loaded, and plain system colours otherwise.
 */
#include "Ihm/ControlesSkin/SkinSlider.h"

#include "Ihm/Dessin/CouleursSysteme.h"
#include "Ihm/GestionSkin/SkinData.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Thumb width in pixels: the thumb's left edge travels over width - 8, so a 100-wide slider has a
// course of 92.
constexpr int kLargeurCurseurGlissiere = 8;

}  // namespace

// StrongFocus lets the control take focus by tab and by click, so keyPressEvent receives the arrow
// keys.
THvbsSkinSlider::THvbsSkinSlider(QWidget* parent)
    : TbsControleAPlage(parent, QStringLiteral("slider"), 10), FCouleur(clBtnFace) {
    resize(100, 17);
    setFocusPolicy(Qt::StrongFocus);
}

void THvbsSkinSlider::Changee(bool change) {
    update();
    if (change) AppelerEvenement(OnChange);
}

void THvbsSkinSlider::LireElement() {
    // Without skin data the colour stays clBtnFace, given by the constructor.
    if (GetHvSkinData()) FCouleur = GetHvSkinData()->SkinJeuxCouleurs().CouleurLight;
}

QRect THvbsSkinSlider::Curseur() const {
    // The course is clamped to 0, so a control narrower than the thumb puts the thumb at x 0.
    const int course = std::max(0, width() - kLargeurCurseurGlissiere);
    return QRect(Plage().Proportion(course), 0, kLargeurCurseurGlissiere, height());
}

int THvbsSkinSlider::CentreArret(int valeur) const {
    const int course = std::max(0, width() - kLargeurCurseurGlissiere);
    // The thumb's left edge for that value plus half its width: on a 100-wide slider a value
    // placed at course 46 gives a centre of 50.
    return Plage().ProportionDe(valeur, course) + kLargeurCurseurGlissiere / 2;
}

void THvbsSkinSlider::Suivre(int x) {
    // The pointer holds the thumb by its middle: at width 100, an x of 50 gives 46, which is
    // clamped into 0..92; with no course the value is left as it is.
    const int course = width() - kLargeurCurseurGlissiere;
    if (course <= 0) return;
    SetValue(Plage().ValeurA(std::clamp(x - kLargeurCurseurGlissiere / 2, 0, course), course));
}

void THvbsSkinSlider::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) return TbsControleAPlage::mousePressEvent(evenement);
    FGlissement = true;
    Suivre(evenement->position().toPoint().x());
}

void THvbsSkinSlider::mouseMoveEvent(QMouseEvent* evenement) {
    if (FGlissement) Suivre(evenement->position().toPoint().x());
}

void THvbsSkinSlider::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() == Qt::LeftButton) FGlissement = false;
}

void THvbsSkinSlider::keyPressEvent(QKeyEvent* evenement) {
    switch (evenement->key()) {
        // The guard keeps SetValue from being asked for a value past either end; Left and Down
        // both decrease.
        case Qt::Key_Left: case Qt::Key_Down: if (Value() > MinValue()) SetValue(Value() - 1); break;
        case Qt::Key_Right: case Qt::Key_Up: if (Value() < MaxValue()) SetValue(Value() + 1); break;
        case Qt::Key_Home: SetValue(MinValue()); break;
        case Qt::Key_End: SetValue(MaxValue()); break;
        // Every other key goes to the base class.
        default: TbsControleAPlage::keyPressEvent(evenement);
    }
}

void THvbsSkinSlider::Peindre(QPainter& painter) {
    painter.fillRect(rect(), CouleurQt(FCouleur));
    // The track is a band 4 pixels high, centred vertically.
    const QRect piste(0, height() / 2 - 2, width(), 4);
    const QRect curseur = Curseur();
    // With a skin element the thumb always uses the "normal" area, whatever the enabled state;
    // only the plain drawing below shows a disabled thumb in the shadow colour.
    if (Element()) {
        DessinerZone(painter, ImageElement(), Zone(QStringLiteral("piste")), piste);
        DessinerZone(painter, ImageElement(), Zone(QStringLiteral("normal")), curseur);
        return;
    }
    painter.fillRect(piste, CouleurQt(clBtnShadow));
    painter.fillRect(curseur, CouleurQt(isEnabled() ? clBtnFace : clBtnShadow));
    painter.setPen(CouleurQt(cl3DDkShadow));
    // Shrunk by one so the outline drawn by the 1-pixel pen stays inside the thumb's rectangle.
    painter.drawRect(curseur.adjusted(0, 0, -1, -1));
}
