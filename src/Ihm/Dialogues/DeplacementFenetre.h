#pragma once
// Dragging a frameless window by a part of it (its band, its background):
// the left button pressed there asks the window manager to move the window;
// when none answers (no window manager, the offscreen platform), the window
// follows the mouse itself until the button is released.

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

class TDeplacementFenetre : public QObject {
public:
    // The window is the parent of the helper and outlives it.
    explicit TDeplacementFenetre(QWidget* fenetre);

    // Mouse presses on `poignee` drag the window.
    void Suivre(QWidget* poignee);
    bool EnDeplacement() const { return FEnCours; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QWidget* FFenetre;
    bool FEnCours = false;
    QPoint FDecalage;  // from the window's position to the mouse
};
