#include "Ihm/AttenteFermeture/AttenteFermeture.h"

#include <QEvent>
#include <QWidget>

TAttenteFermeture::TAttenteFermeture(QWidget& fenetre) : FFenetre(&fenetre) {
    fenetre.installEventFilter(this);
    // Tied to this object: a window freed after the wait reaches nothing.
    connect(&fenetre, &QObject::destroyed, this, [this] { Finir(); });
}

TAttenteFermeture::~TAttenteFermeture() {
    if (FFenetre) FFenetre->removeEventFilter(this);
}

bool TAttenteFermeture::Attendre(QEventLoop::ProcessEventsFlags options) {
    if (!FFinie && FFenetre && FFenetre->isVisible()) FBoucle.exec(options);
    return !FFenetre.isNull();
}

void TAttenteFermeture::Finir() {
    FFinie = true;
    FBoucle.quit();
}

bool TAttenteFermeture::eventFilter(QObject* objet, QEvent* evenement) {
    // A minimised window gets a hide event too, yet stays visible: only a
    // window that is really hidden ends the wait.
    if (objet == FFenetre.data() && evenement->type() == QEvent::Hide && !FFenetre->isVisible()) Finir();
    return false;
}

bool AttendreFermeture(QWidget& fenetre) {
    TAttenteFermeture attente(fenetre);
    fenetre.setWindowModality(Qt::ApplicationModal);
    fenetre.show();
    return attente.Attendre();
}
