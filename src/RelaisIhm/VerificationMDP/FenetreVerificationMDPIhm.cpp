/*
 * Shows the password dialog and registers it as the relay's IFenetreVerificationMDP extension.
 * Afficher first ends any mouse capture, then makes a new TDlgVerificationMDP, runs it, and frees
 * it afterwards. While it runs, FOuverte points at it, and Fermer uses that pointer to hide it.
 */
#include "RelaisIhm/VerificationMDP/FenetreVerificationMDPIhm.h"

#include "RelaisIhm/VerificationMDP/DlgVerificationMDP.h"

#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/GestionSkin/GestionSkin.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>

#include <utility>

namespace {

void EnvoyerRelachement(QWidget& widget) {
    const QPointF global = QCursor::pos();
    QMouseEvent relachement(QEvent::MouseButtonRelease, widget.mapFromGlobal(global), global, Qt::LeftButton,
                            Qt::NoButton, QApplication::keyboardModifiers());
    QApplication::sendEvent(&widget, &relachement);
}

}  // namespace

void LibererCaptureSouris() {
    SansException([] {
        if (const QPointer<QWidget> capture = QWidget::mouseGrabber()) {
            EnvoyerRelachement(*capture);
            // Handling the release may already have ended the capture or deleted the widget. The
            // QPointer and the second grabber check keep releaseMouse from being called on a
            // widget that is gone or no longer grabbing.
            if (capture && QWidget::mouseGrabber() == capture) capture->releaseMouse();
        }
    });
}

bool TFenetreVerificationMDPIhm::Afficher(TDialogueVerificationMDP& dialogue) {
    LibererCaptureSouris();
    QPointer<TDlgVerificationMDP> fenetre;
    if (const Ref<IGestionSkin> gestion = GetGestionSkin())
        fenetre = dynamic_cast<TDlgVerificationMDP*>(
            gestion->CreerFiche([](QWidget* proprietaire) { return new TDlgVerificationMDP(proprietaire); }, nullptr, 1));
    // Used when there is no skin manager or its form is not a TDlgVerificationMDP; this dialog has
    // no owner.
    if (!fenetre) fenetre = new TDlgVerificationMDP;
    // Keeps the dialog shown before, so a nested Afficher puts it back at the next step and Fermer
    // reaches only the innermost dialog.
    const QPointer<QWidget> precedente = std::exchange(FOuverte, fenetre.data());
    const bool valide = fenetre->Executer(dialogue);
    FOuverte = precedente;
    // The dialog may have been destroyed while it ran, which leaves the QPointer null.
    if (fenetre) fenetre->deleteLater();
    return valide;
}

void TFenetreVerificationMDPIhm::Fermer() {
    // Hidden, its wait ends with the answer "Annuler".
    if (FOuverte) FOuverte->hide();
}

bool InstallerFenetreVerificationMDP() {
    // Returns false as soon as any window is registered, even one of another class.
    if (GetFenetreVerificationMDP()) return false;
    TSingletonDictionnaireExtensions::AjouterExtension(
        IFenetreVerificationMDP::IID, static_cast<IFenetreVerificationMDP*>(CreerRef<TFenetreVerificationMDPIhm>().get()));
    return true;
}

void DesinstallerFenetreVerificationMDP() {
    // Removes the registration only when it is this class, so another implementation stays in
    // place.
    if (dynamic_cast<TFenetreVerificationMDPIhm*>(GetFenetreVerificationMDP().get()))
        TSingletonDictionnaireExtensions::SupprimerExtension(IFenetreVerificationMDP::IID);
}
