#pragma once
// The relay's own windows as its start-up drives them: the main window, the
// connection window and the login dialog are shown, hidden, enabled or
// greyed, and the application is restored from its minimised state. The
// window toolkit implements it; until then, and in service mode, the
// headless one (Relais/Demarrage/FenetresRazideSansEcran.h) keeps what each
// window would show and the calls made.

#include "Objets/Noyau/ObjetInterfacable.h"

enum TypeFenetreRazide : quint8 {
    FR_Principale = 0,        // the main window
    FR_Client = 1,            // the connection window
    FR_DialogueConnexion = 2  // the login dialog
};

struct IFenetresRazide : virtual IInterface {
    ORVO_GUID("{DD47FC7C-9E06-4399-AC1A-F4A93FC1F3D1}")
    // Un-minimises the application.
    virtual void RestaurerApplication() = 0;
    virtual void Afficher(TypeFenetreRazide fenetre) = 0;
    virtual void Masquer(TypeFenetreRazide fenetre) = 0;
    // Enabled, or greyed and refusing input.
    virtual void Activer(TypeFenetreRazide fenetre, bool actif) = 0;
    // The login dialog is no longer needed (finalisation): freed.
    virtual void LibererDialogueConnexion() = 0;
    // The about window, modal.
    virtual void AfficherAPropos() = 0;
};
