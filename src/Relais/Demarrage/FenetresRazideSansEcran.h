#pragma once
// The relay's windows without a display, one of the headless family of
// SansEcran.h: until the window toolkit gives the real ones, and always in a
// terminal or a service.

#include "Objets/Services/SansEcran.h"
#include "Relais/Interfaces/FenetresRazide.h"

#include <QString>

// The relay's windows: each window's state kept and the calls recorded, as
// "Principale.Afficher", "Client.Masquer", "DialogueConnexion.Activer(0)",
// "Application.Restaurer".
class TFenetresRazideSansEcran : public TSansEcran, public virtual IFenetresRazide {
    ORVO_CLASSE(TFenetresRazideSansEcran, TSansEcran)

public:
    TFenetresRazideSansEcran() = default;

    void RestaurerApplication() override;
    void Afficher(TypeFenetreRazide fenetre) override;
    void Masquer(TypeFenetreRazide fenetre) override;
    void Activer(TypeFenetreRazide fenetre, bool actif) override;
    void LibererDialogueConnexion() override;
    void AfficherAPropos() override;

    bool EstVisible(TypeFenetreRazide fenetre) const { return FEtats[fenetre].Visible; }
    bool EstActive(TypeFenetreRazide fenetre) const { return FEtats[fenetre].Active; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IFenetresRazide>(this, iid, obj) || TSansEcran::ChercherInterface(iid, obj);
    }

private:
    struct TEtatFenetre {
        bool Visible = false;
        bool Active = true;
    };
    static QString Nom(TypeFenetreRazide fenetre);

    TEtatFenetre FEtats[3];
};
