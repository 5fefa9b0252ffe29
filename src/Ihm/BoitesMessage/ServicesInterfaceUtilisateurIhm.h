#pragma once
// The user-interface services with windows: the program-wide message boxes
// as the toolkit's boxes, MessageEnCours from the stack of boxes on screen.
// The wait indicator and the other windows' refusal of input are another
// object's (the wait windows'), given at creation; the headless stand-in
// until one is. Installed only when there is a display: without one the
// headless service stays, and nothing is modal.

#include "Ihm/BoitesMessage/AfficherMessages.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Minuteurs.h"
#include "Objets/Services/ServicesInterfaceUtilisateur.h"

class TServicesInterfaceUtilisateurIhm : public TObjetInterfacable, public virtual IServicesInterfaceUtilisateur {
    ORVO_CLASSE(TServicesInterfaceUtilisateurIhm, TObjetInterfacable)

public:
    // The timers outlive the object; `attente`: nil for the headless one.
    explicit TServicesInterfaceUtilisateurIhm(Ref<IServicesInterfaceUtilisateur> attente = {},
                                              IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme());

    // AfficherMessageIhm, the width left as the box makes it.
    qint32 AfficherMessage(bool afficher, const QString& texte, const QString& titre, quint8 typeMessage,
                           quint8 boutons, QWidget* controle, bool attendre) override;
    qint32 AfficherMessageSimple(const QString& texte) override { return AfficherMessageSimpleIhm(texte); }
    // AfficherMessageAvecDelaiIhm on the service's timers.
    void AfficherMessageAvecDelai(const QString& message, const QString& titre, qint32 delaiMs, quint8 typeMessage,
                                  quint8 boutons, bool attendre) override;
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
