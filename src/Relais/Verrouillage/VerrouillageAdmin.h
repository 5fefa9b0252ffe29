#pragma once
// The administrator lock: open, or locked until the administrator
// authenticates again. With surveillance, a watcher of the user's activity
// locks it after its delay without keyboard or mouse activity; it watches
// while the main window asks it to (SetSurveillanceActive) and the lock is
// open, and not before the window first asks. Every change of the
// locked state is told through the application's event
// TNotificationChangementVerrouillageIU. The delay menu and the lock button
// of the main window are the lock's to build, through what the window
// toolkit gives (IOutilsVerrouillageIhm); the delays offered come from an
// association list of their captions.

#include "Relais/Verrouillage/ControleurActiviteUtilisateur.h"
#include "Relais/Verrouillage/OutilsVerrouillageIhm.h"

#include <QString>

#include <functional>

// The locked state changed.
struct TNotificationChangementVerrouillageIU : TMethode<> {
    using TMethode::TMethode;
};

// Told the delay chosen in the menu, in seconds.
using TGestionnaireMenuDelais = std::function<void(quint32 secondes)>;

struct IVerrouillageAdministrationAuthentification : virtual IInterface {
    ORVO_GUID("{93865882-AA0F-4021-8D62-758556098E53}")
    virtual bool EstVerrouille() = 0;
    virtual void SetVerrouille(bool verrouille) = 0;
    // The watcher's delay in seconds; 0 without surveillance.
    virtual quint32 GetDelai() = 0;
    virtual void SetDelai(quint32 secondes) = 0;
    // Asked by the main window: watching while it is shown and the relay
    // serves. The watcher runs only while this holds and the lock is open.
    virtual void SetSurveillanceActive(bool active) = 0;
    // Empties the menu and puts in it one item per delay offered, shortest
    // first, the current one marked; choosing one runs the handler, or
    // without one sets the delay and moves the mark. Nothing without a menu
    // or without surveillance.
    virtual void RemplirMenuDelais(THvPopupMenu* menu, TGestionnaireMenuDelais gestionnaire) = 0;
    // Frees the previous menu, makes one owned by `proprietaire` with its
    // check mark, coloured from the skin data when given, and fills it.
    // Nothing without surveillance.
    virtual void CreerMenuDelais(QWidget* proprietaire, QPointer<THvPopupMenu>& menu,
                                 TGestionnaireMenuDelais gestionnaire, THvbsSkinData* donneesSkin) = 0;
    // Frees the menu and clears the variable.
    virtual void LibererMenuDelais(QPointer<THvPopupMenu>& menu) = 0;
    // The button's picture and hint: while locked, those that offer to
    // unlock; open, those that offer to lock.
    virtual void ActualiserBoutonVerrou(THvFlatBoutonImage* bouton) = 0;
};

class TVerrouillageAdmin : public TObjetInterfacable, public virtual IVerrouillageAdministrationAuthentification {
    ORVO_CLASSE(TVerrouillageAdmin, TObjetInterfacable)

public:
    // Open. With surveillance, its watcher over the settings store (may be
    // null) with the stored or default delay, idle until asked. The events'
    // manager (the application's) and the timers' factory are borrowed and
    // outlive the lock.
    TVerrouillageAdmin(bool libererAZero, bool surveillance, Ref<IPersistanceParametresApplicatif> parametres,
                       TMulticastEventsManager& evenements, IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme(),
                       TControleurActiviteUtilisateur::TApplicationActive applicationActive =
                           TControleurActiviteUtilisateur::ApplicationQtActive);
    ~TVerrouillageAdmin() override;

    bool EstVerrouille() override { return FVerrouille; }
    void SetVerrouille(bool verrouille) override;
    quint32 GetDelai() override { return FControleur ? FControleur->GetDelai() : 0; }
    void SetDelai(quint32 secondes) override;
    void SetSurveillanceActive(bool active) override;
    void RemplirMenuDelais(THvPopupMenu* menu, TGestionnaireMenuDelais gestionnaire) override;
    void CreerMenuDelais(QWidget* proprietaire, QPointer<THvPopupMenu>& menu, TGestionnaireMenuDelais gestionnaire,
                         THvbsSkinData* donneesSkin) override;
    void LibererMenuDelais(QPointer<THvPopupMenu>& menu) override;
    void ActualiserBoutonVerrou(THvFlatBoutonImage* bouton) override;

    // The watcher; null without surveillance.
    IControleurActiviteUtilisateur* Controleur() const { return FControleur.get(); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    void SurVerrouillageIU() { SetVerrouille(true); }
    // The watcher runs, with its current delay, exactly while asked and open.
    void Surveiller();
    // The lock's own handler of a chosen item: another delay becomes the
    // delay, and the item's menu is filled again so that the mark moves.
    void SurChoixDelai(THvPopupMenu& menu, quint32 secondes);

    TMulticastEventsManager& FEvenements;
    Ref<IControleurActiviteUtilisateur> FControleur;
    bool FVerrouille = false;
    bool FSurveillanceDemandee = false;
};
