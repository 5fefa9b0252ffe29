/*
 * Runs a window as an application-modal wait. A nested event loop, started once the window is
 * shown, ends when the window hides or is destroyed. The result tells whether the window still
 * exists.
 */
#include "RelaisIhm/VerificationMDP/AttenteFermeture.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

class TFinAttenteFermeture : public QObject {
public:
    explicit TFinAttenteFermeture(QEventLoop& boucle) : FBoucle(boucle) {}

    bool eventFilter(QObject*, QEvent* evenement) override {
        // Returns false so the hide event still reaches the window.
        if (evenement->type() == QEvent::Hide) FBoucle.quit();
        return false;
    }

private:
    QEventLoop& FBoucle;
};

}  // namespace

bool AttendreFermeture(QWidget& fenetre) {
    QEventLoop boucle;
    TFinAttenteFermeture fin(boucle);
    const QPointer<QWidget> garde(&fenetre);
    fenetre.installEventFilter(&fin);
    QObject::connect(&fenetre, &QObject::destroyed, &boucle, &QEventLoop::quit);
    fenetre.setWindowModality(Qt::ApplicationModal);
    fenetre.show();
    // A window that did not become visible would never hide, so the loop is skipped.
    if (fenetre.isVisible()) boucle.exec();
    // The guard is null once the window is destroyed, so the filter is only removed from a living
    // window.
    if (garde) garde->removeEventFilter(&fin);
    return garde;
}
