#pragma once
// The relay's own windows as its start-up drives them: the main window, the
// connection window and the login dialog are shown, hidden, enabled or
// greyed, and the application is restored from its minimised state. The
// window toolkit implements it; until then, and in service mode, the
// headless one keeps what each window would show and the calls made.

#include "Objets/Noyau/ObjetInterfacable.h"

#include <QString>
#include <QStringList>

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

// Shows nothing: keeps each window's state and the last calls, as
// "Principale.Afficher", "Client.Masquer", "DialogueConnexion.Activer(0)",
// "Application.Restaurer".
class TFenetresRazideSansEcran : public TObjetInterfacable, public virtual IFenetresRazide {
    ORVO_CLASSE(TFenetresRazideSansEcran, TObjetInterfacable)

public:
    // The calls kept, the oldest dropped beyond.
    static constexpr qsizetype kAppelsGardes = 256;

    TFenetresRazideSansEcran() : TObjetInterfacable(true) {}

    void RestaurerApplication() override;
    void Afficher(TypeFenetreRazide fenetre) override;
    void Masquer(TypeFenetreRazide fenetre) override;
    void Activer(TypeFenetreRazide fenetre, bool actif) override;
    void LibererDialogueConnexion() override;
    void AfficherAPropos() override;

    bool EstVisible(TypeFenetreRazide fenetre) const { return FEtats[fenetre].Visible; }
    bool EstActive(TypeFenetreRazide fenetre) const { return FEtats[fenetre].Active; }
    const QStringList& Appels() const { return FAppels; }
    void OublierAppels() { FAppels.clear(); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IFenetresRazide>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    struct TEtatFenetre {
        bool Visible = false;
        bool Active = true;
    };
    void Noter(const QString& appel);
    static QString Nom(TypeFenetreRazide fenetre);

    TEtatFenetre FEtats[3];
    QStringList FAppels;
};
