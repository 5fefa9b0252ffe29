#pragma once
// The user-interface services with windows: the program-wide message boxes
// as the toolkit's boxes, MessageEnCours from the stack of boxes on screen.
// The wait indicator and the other windows' refusal of input are another
// object's (the wait windows'), given at creation; the headless stand-in
// until one is. Installed only when there is a display: without one the
// headless service stays, and nothing is modal.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Minuteurs.h"
#include "Objets/Services/ServicesInterfaceUtilisateur.h"

class TServicesInterfaceUtilisateurIhm : public TObjetInterfacable, public virtual IServicesInterfaceUtilisateur {
    ORVO_CLASSE(TServicesInterfaceUtilisateurIhm, TObjetInterfacable)

public:
    // The timers outlive the object; `attente`: nil for the headless one.
    explicit TServicesInterfaceUtilisateurIhm(Ref<IServicesInterfaceUtilisateur> attente = {},
                                              IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());

    // Shown and waited for, freed after use.
    qint32 AfficherMessage(const QString& texte, const QString& titre, quint32 typeMessage, quint32 boutons) override;
    // Shown and waited for: it closes itself after the delay, or when answered.
    void AfficherMessageAvecDelai(const QString& message, const QString& titre, qint32 delaiMs, quint32 boutons,
                                  quint32 genreMessage) override;
    bool MessageEnCours() override;
    void AfficherAttente(const QString& texte) override { FAttente->AfficherAttente(texte); }
    void MasquerAttente() override { FAttente->MasquerAttente(); }
    void DesactiverAutresFenetres() override { FAttente->DesactiverAutresFenetres(); }
    void ReactiverFenetres() override { FAttente->ReactiverFenetres(); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IServicesInterfaceUtilisateur>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    Ref<IServicesInterfaceUtilisateur> FAttente;
    IFabriqueMinuteurs& FMinuteurs;
};

// Registers the service when Qt runs with a display (a QApplication on a
// platform other than "offscreen" or "minimal", or `forcer` for tests);
// true when registered. A service registered already stays (false).
bool InstallerServicesInterfaceUtilisateurIhm(Ref<IServicesInterfaceUtilisateur> attente = {},
                                              IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme(),
                                              bool forcer = false);
// Removes it when it is the one registered.
void DesinstallerServicesInterfaceUtilisateurIhm();
