/*
 * Moves the helper's window when the left button is pressed on any widget it filters. It first
 * hands the move to the platform, and only when that is refused does it follow the drag itself
 * through move and release events. During that drag, FEnCours and the press offset in FDecalage
 * carry the state between events.
 */
#include "Ihm/Dialogues/DeplacementFenetre.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

// Parenting the helper to the window ties its lifetime to the window's.
TDeplacementFenetre::TDeplacementFenetre(QWidget* fenetre) : QObject(fenetre), FFenetre(fenetre) {}

void TDeplacementFenetre::Suivre(QWidget* poignee) {
    if (poignee) poignee->installEventFilter(this);
}

bool TDeplacementFenetre::eventFilter(QObject* objet, QEvent* evenement) {
    switch (evenement->type()) {
        case QEvent::MouseButtonPress: {
            auto* souris = static_cast<QMouseEvent*>(evenement);
            if (souris->button() != Qt::LeftButton || !FFenetre->isWindow()) break;
            // An explicit mouse grab held by the handle is released before the move begins.
            if (auto* poignee = qobject_cast<QWidget*>(objet); poignee && poignee->mouseGrabber() == poignee)
                poignee->releaseMouse();
            QWindow* fenetre = FFenetre->windowHandle();
            // When the platform takes the move, no manual tracking starts, but the press is still
            // swallowed.
            if (fenetre && fenetre->startSystemMove()) return true;
            FEnCours = true;
            // This is the offset from the window's top-left corner to the cursor: a cursor at
            // (300,200) over a window at (250,180) gives (50,20), and each later move puts the
            // window at the cursor minus this.
            FDecalage = souris->globalPosition().toPoint() - FFenetre->pos();
            return true;
        }
        case QEvent::MouseMove:
            if (FEnCours) {
                FFenetre->move(static_cast<QMouseEvent*>(evenement)->globalPosition().toPoint() - FDecalage);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // Only a left-button release ends the manual drag.
            if (FEnCours && static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton) {
                FEnCours = false;
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}
