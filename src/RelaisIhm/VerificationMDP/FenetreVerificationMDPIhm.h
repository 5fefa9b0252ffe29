#pragma once
// The password dialog's window as the relay's logic reaches it
// (IFenetreVerificationMDP): the administrator's check (VerifierMotDePasse)
// and the start-up's login both show TDlgVerificationMDP through it. The
// window program installs it; without it (terminal, service) the logic
// keeps its own behaviour and no widget is made.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Relais/Verrouillage/VerificationMDP.h"

#include <QPointer>
#include <QWidget>

class TFenetreVerificationMDPIhm : public TObjetInterfacable, public virtual IFenetreVerificationMDP {
    ORVO_CLASSE(TFenetreVerificationMDPIhm, TObjetInterfacable)

public:
    TFenetreVerificationMDPIhm() : TObjetInterfacable(true) {}

    // A new dialog each time, on the skin manager's skin data 1 when there
    // is one; a mouse capture held elsewhere is released first, so no
    // pending press stays captured under the dialog. The dialog is freed
    // after use.
    bool Afficher(TDialogueVerificationMDP& dialogue) override;
    void Fermer() override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IFenetreVerificationMDP>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    QPointer<QWidget> FOuverte;  // the dialog shown now
};

// Ends the mouse capture a widget holds: it gets the left button's release
// first, as if the user had let go.
void LibererCaptureSouris();

// Registers the window; a window registered already stays (false).
bool InstallerFenetreVerificationMDP();
// Removes it when it is the one registered.
void DesinstallerFenetreVerificationMDP();
