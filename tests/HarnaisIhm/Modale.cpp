/*
 * Runs code that opens a modal window and answers it from inside that window's own event loop. An
 * event filter on the application catches the first modal window to show and queues the answer on
 * a zero timer, so the answer runs once the modal loop spins. A watchdog closes the window by
 * force after the delay and aborts the program if it fires a second time. The result reports, in
 * this order, a timeout, an exception from opening, one from the answer, no window shown, or a
 * window left open.
 */
#include "HarnaisIhm/Modale.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

std::string MessageExceptionHarnais(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

bool EstFenetreModale(QObject* objet) {
    auto* w = qobject_cast<QWidget*>(objet);
    // A window of any modality other than NonModal counts, application or window modal.
    return w && w->isWindow() && w->windowModality() != Qt::NonModal;
}

void FermerDeForce(QWidget* modale) {
    if (!modale) return;
    // Rejecting first ends a dialog's exec loop; close and hide cover other kinds of window.
    if (auto* dialogue = qobject_cast<QDialog*>(modale)) dialogue->reject();
    modale->close();
    modale->hide();
}

// Watches the first modal window to show and posts the answer to it.
class TGuetteurModale : public QObject {
public:
    explicit TGuetteurModale(const std::function<void(QWidget&)>& repondre) : FRepondre(repondre) {}

    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() == QEvent::Show && !FVue && EstFenetreModale(objet)) {
            FVue = true;
            FModale = static_cast<QWidget*>(objet);
            // Deferred so the answer runs inside the modal loop, once the show event has been
            // handled.
            QTimer::singleShot(0, this, [this] { Repondre(); });
        }
        return false;
    }

    void Repondre() {
        // The answer may come from the timer or from the caller after opening; only the first one
        // runs.
        if (FRepondu) return;
        FRepondu = true;
        // The window may already be destroyed, in which case the QPointer reads null.
        if (!FModale) return;
        try {
            FRepondre(*FModale);
        } catch (...) {
            FErreur = "the answer raised: " + MessageExceptionHarnais(std::current_exception());
            // A failed answer would leave the modal loop waiting forever, so the window is closed
            // here.
            FermerDeForce(FModale);
        }
    }

    QPointer<QWidget> FModale;
    bool FVue = false;
    bool FRepondu = false;
    bool FDepasse = false;
    std::string FErreur;

private:
    std::function<void(QWidget&)> FRepondre;
};

}  // namespace

::testing::AssertionResult RepondreAModale(const std::function<void()>& ouvrir,
                                           const std::function<void(QWidget& modale)>& repondre,
                                           std::chrono::milliseconds delai) {
    TGuetteurModale guetteur(repondre);
    qApp->installEventFilter(&guetteur);
    QTimer chien;
    chien.setSingleShot(true);
    QObject::connect(&chien, &QTimer::timeout, &guetteur, [&guetteur, &chien, delai] {
        // Second expiry: the forced close did not end the loop, so the program aborts rather than
        // hang.
        if (guetteur.FDepasse) {
            std::fprintf(stderr, "a modal window could not be closed within %lld ms: stopping the tests\n",
                         static_cast<long long>(2 * delai.count()));
            std::abort();
        }
        guetteur.FDepasse = true;
        // With no caught window, the active modal widget is closed instead.
        FermerDeForce(guetteur.FModale ? guetteur.FModale.data() : QApplication::activeModalWidget());
        chien.start(delai);
    });
    chien.start(delai);

    std::string erreurOuverture;
    try {
        ouvrir();
    } catch (...) {
        erreurOuverture = MessageExceptionHarnais(std::current_exception());
    }
    // A window shown without a wait of its own gets its answer now.
    if (guetteur.FModale && !guetteur.FRepondu) guetteur.Repondre();
    chien.stop();
    qApp->removeEventFilter(&guetteur);

    if (guetteur.FDepasse)
        return ::testing::AssertionFailure() << "the modal window was still open after " << delai.count()
                                             << " ms: closed by the watchdog";
    if (!erreurOuverture.empty())
        return ::testing::AssertionFailure() << "opening the modal window raised: " << erreurOuverture;
    if (!guetteur.FErreur.empty()) return ::testing::AssertionFailure() << guetteur.FErreur;
    if (!guetteur.FVue) return ::testing::AssertionFailure() << "no modal window showed";
    // Closed here so that the next test does not inherit the open window.
    if (guetteur.FModale && guetteur.FModale->isVisible()) {
        FermerDeForce(guetteur.FModale);
        return ::testing::AssertionFailure() << "the modal window was still open after the answer";
    }
    return ::testing::AssertionSuccess();
}
