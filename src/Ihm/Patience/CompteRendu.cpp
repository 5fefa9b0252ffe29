/*
 * Shows a message in a wait window and blocks until the user closes it. The window is built with
 * no gauge, no interruption and a trace; the fiche is freed on return.
 */
#include "Ihm/Patience/CompteRendu.h"

#include "Ihm/Patience/FichePatience.h"
#include "Ihm/GestionSkin/GestionSkin.h"

#include "Objets/Services/InformationApplication.h"

void AfficherCompteRenduFenetre(const QString& titre, const QString& message) {
    const Ref<IGestionSkin> gestion = GetGestionSkin();
    const Ref<IInformationApplication> information = GetInformationApplication();
    // Either service may be absent: the window then gets no skin data, or an empty caption.
    const std::unique_ptr<TFichePatience> fiche =
        CreerFichePatience(gestion ? gestion->GetSkinDataDefaut() : nullptr,
                           information ? information->GetLibelle() : QString(), titre, false, false, true, false);
    fiche->show();
    // The forced repaint paints the window at once, before the trace is added.
    fiche->repaint();
    fiche->AjouterTrace(message + QStringLiteral("\r\n"));
    // TerminerTraitement returns only once the user has closed the window, so the hide comes after
    // that.
    fiche->TerminerTraitement();
    fiche->hide();
}
