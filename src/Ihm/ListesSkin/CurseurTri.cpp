/*
 * Handles dragging a sort cursor along its header. A press records where on the picture it was
 * grabbed. Each move puts the picture's centre under the pointer, kept inside the header, and
 * scrolls the list one column when it reaches either edge. The release hands that centre to the
 * panel, which decides the column; Placer puts the cursor back over a column.
 */
#include "Ihm/ListesSkin/CurseurTri.h"

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Saisies/ControleDynamiqueSaisie.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TCurseurTri::TCurseurTri(QWidget* enTete, IPanneauTris& panneau, int numero)
    : QWidget(enTete), FPanneau(panneau), FNumero(numero) {
    // Only the vertical place is set here; the horizontal one comes from Placer once a column is
    // known.
    move(x(), 1);
}

void TCurseurTri::SetImage(const QImage& image) {
    FImage = image;
    // The width follows the picture plus kEcart; the height is left for Placer to take from the
    // header.
    resize(FImage.width() + kEcart, height());
    update();
}

void TCurseurTri::Placer() {
    const int hauteur = parentWidget() ? parentWidget()->height() - 2 : height();
    // Column 0 means none, so it gets no edge and its cursor leaves view just like a column
    // scrolled out.
    const int gauche = FColonne > 0 ? FPanneau.XColonneEnTete(FColonne) : -1;
    // A column scrolled out of the header takes its cursor out of view.
    const int x = gauche < 0 ? -1000 : gauche + (FPanneau.LargeurColonneTri(FColonne) - FImage.width()) / 2;
    // With a column at 40, 60 wide, and a picture 16 wide, the cursor goes to 40 + (60 - 16) / 2 =
    // 62. Its height is the header's less 2, never below 0.
    setGeometry(x, 1, FImage.width() + kEcart, std::max(hauteur, 0));
}

void TCurseurTri::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.drawImage(QPoint(0, (height() - FImage.height()) / 2), FImage);
}

int TCurseurTri::XCentre(const QMouseEvent& evenement, bool defiler) {
    const int moitie = FImage.width() / 2;
    // FDecalage turns the pointer into the picture's centre wherever the picture was grabbed. A
    // 16-wide picture pressed at 3 gives FDecalage 5, so the pointer at 3 on a cursor at 100
    // yields 108, the centre.
    int x = int(evenement.position().x()) + this->x() + FDecalage;
    const int limite = (parentWidget() ? parentWidget()->width() : 0) - width();
    // Moves call this each time, so every move made while at an edge scrolls one more column.
    if (x <= moitie) {
        x = moitie + 1;
        if (defiler && FPanneau.AvecDefilementHorizontal()) FPanneau.DefilerColonne(0);
    } else if (x - moitie > limite) {
        x = limite + moitie;
        if (defiler && FPanneau.AvecDefilementHorizontal()) FPanneau.DefilerColonne(1);
    }
    return x;
}

void TCurseurTri::mousePressEvent(QMouseEvent* evenement) {
    // A press while an input runs only ends it.
    if (TerminerSaisieEnCours(false) || evenement->button() != Qt::LeftButton) return;
    FDecalage = FImage.width() / 2 - int(evenement->position().x());
    // Raised so it passes over the other cursors; the pointer is hidden while the picture stands
    // for it.
    raise();
    setCursor(Qt::BlankCursor);
    FGlisse = true;
}

void TCurseurTri::mouseMoveEvent(QMouseEvent* evenement) {
    if (!FGlisse) return;
    SansException([&] { move(XCentre(*evenement, true) - FImage.width() / 2, y()); });
}

void TCurseurTri::mouseReleaseEvent(QMouseEvent* evenement) {
    if (!FGlisse) return;
    unsetCursor();
    FGlisse = false;
    // The drop uses the same clamping as the moves but scrolls nothing.
    const int x = XCentre(*evenement, false);
    SansException([&] { FPanneau.CurseurLache(*this, x); });
}

void TCurseurTri::mouseDoubleClickEvent(QMouseEvent*) {
    SansException([&] { FPanneau.CurseurDoubleClic(*this); });
}
