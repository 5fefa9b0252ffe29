#pragma once
// The nested wait of the toolkit's windows: an event loop that runs until a
// window hides or goes, or until its owner ends it (a button that ends the
// wait and leaves the window shown). Every modal wait of the windows is this
// one: the dialogs, the rounded forms, the wait and update windows and the
// relay's own dialogs.

#include <QEventLoop>
#include <QObject>
#include <QPointer>

class QWidget;

class TAttenteFermeture : public QObject {
public:
    explicit TAttenteFermeture(QWidget& fenetre);
    ~TAttenteFermeture() override;
    TAttenteFermeture(const TAttenteFermeture&) = delete;
    TAttenteFermeture& operator=(const TAttenteFermeture&) = delete;

    // Runs events until the window hides or goes or Finir is called; returns
    // at once when the window is not visible or the wait already ended. True
    // when the window is still there: nothing of it may be touched otherwise.
    bool Attendre(QEventLoop::ProcessEventsFlags options = QEventLoop::AllEvents);
    // Ends the wait, from an event handled while it runs or before it starts.
    void Finir();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QPointer<QWidget> FFenetre;
    QEventLoop FBoucle;
    bool FFinie = false;
};

// Shows the window application modal and waits until it hides or goes. True
// when the window is still there once the wait ends.
bool AttendreFermeture(QWidget& fenetre);
