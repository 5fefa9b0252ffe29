#pragma once
// The administrator lock: open, or locked until the administrator
// authenticates again. With surveillance, a watcher of the user's activity
// locks it after its delay without keyboard or mouse activity; it watches
// from the lock's creation, on every change of its delay and whenever the
// lock opens, and stops while the lock is closed. Every change of the
// locked state is told through the application's event
// TNotificationChangementVerrouillageIU. The delay menu and the lock button
// of the main window are drawn by the window toolkit from what the lock
// answers here.

#include "Relais/Verrouillage/ControleurActiviteUtilisateur.h"

#include <QList>
#include <QString>

// The locked state changed.
struct TNotificationChangementVerrouillageIU : TMethode<> {
    using TMethode::TMethode;
};

// One entry of the delay menu.
struct TypeEntreeMenuDelai {
    quint32 Delai = 0;  // seconds, the item's tag
    QString Libelle;
    bool Coche = false;  // the current delay
    bool operator==(const TypeEntreeMenuDelai&) const = default;
};

// The picture and the hint of the lock button.
struct TypeAspectBoutonVerrou {
    QString Image;
    QString Bulle;
    bool operator==(const TypeAspectBoutonVerrou&) const = default;
};

struct IVerrouillageAdministrationAuthentification : virtual IInterface {
    ORVO_GUID("{93865882-AA0F-4021-8D62-758556098E53}")
    virtual bool EstVerrouille() = 0;
    virtual void SetVerrouille(bool verrouille) = 0;
    // The watcher's delay in seconds; 0 without surveillance.
    virtual quint32 GetDelai() = 0;
    virtual void SetDelai(quint32 secondes) = 0;
    // The main window watches while it is shown.
    virtual void SetSurveillanceActive(bool active) = 0;
    // The delays offered, shortest first, the current one marked; none
    // without surveillance.
    virtual QList<TypeEntreeMenuDelai> EntreesMenuDelais() = 0;
    // An entry of the menu was chosen: its delay becomes the delay.
    virtual void ChoisirDelai(quint32 secondes) = 0;
    virtual TypeAspectBoutonVerrou AspectBoutonVerrou() = 0;
};

class TVerrouillageAdmin : public TObjetInterfacable, public virtual IVerrouillageAdministrationAuthentification {
    ORVO_CLASSE(TVerrouillageAdmin, TObjetInterfacable)

public:
    // Open. With surveillance, its watcher over the settings store (may be
    // null), the stored or default delay, and watching at once. The events'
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
    QList<TypeEntreeMenuDelai> EntreesMenuDelais() override;
    void ChoisirDelai(quint32 secondes) override;
    TypeAspectBoutonVerrou AspectBoutonVerrou() override;

    // The watcher; null without surveillance.
    IControleurActiviteUtilisateur* Controleur() const { return FControleur.get(); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    void SurVerrouillageIU() { SetVerrouille(true); }

    TMulticastEventsManager& FEvenements;
    Ref<IControleurActiviteUtilisateur> FControleur;
    bool FVerrouille = false;
};
