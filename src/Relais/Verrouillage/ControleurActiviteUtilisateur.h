#pragma once
// The watcher of the user's activity: a single-shot timer that every key
// and mouse event of the application (an event filter on Qt's application
// object) starts again; when the delay runs out without activity, the
// derived class acts. Its delay is kept in the settings file, element
// "ControleurActiviteUtilisateur" (child "Delai", in seconds). It watches
// only between Demarrer and Arreter. Main thread only.

#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"
#include "Objets/Noyau/MulticastEvent.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Minuteurs.h"

#include <QDateTime>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

class QEvent;
class QObject;

struct IControleurActiviteUtilisateur : virtual IInterface {
    ORVO_GUID("{86D044D6-FE7E-4514-A3D7-0A88B8DB5A63}")
    virtual void Arreter() = 0;
    // Watches with the current delay; a delay of 0 stops watching.
    virtual void Demarrer() = 0;
    // Kept, and written to the settings file.
    virtual void SetDelai(quint32 secondes) = 0;
    virtual bool EstActif() = 0;
    virtual quint32 GetDelai() = 0;
    // The default delay, not written.
    virtual void SetDelaiParDefaut() = 0;
    // When inactivity will act (local time, as shown).
    virtual QDateTime GetEcheance() = 0;
};

class TControleurActiviteUtilisateur : public TObjetInterfacable, public virtual IControleurActiviteUtilisateur {
    ORVO_CLASSE(TControleurActiviteUtilisateur, TObjetInterfacable)

public:
    static constexpr quint32 kDelaiParDefaut = 180;
    // The longest delay the timer holds; a longer one is brought down to it,
    // and a stored one is ignored.
    static constexpr quint32 kDelaiMax = 2147483;
    static constexpr const char16_t* kElement = u"ControleurActiviteUtilisateur";

    // Whether the application is the active one (mouse moves elsewhere are
    // not the user's activity here).
    using TApplicationActive = std::function<bool()>;

    // `delai` 0: the default; then the stored delay, when there is a valid
    // one. `parametres` may be null: nothing read or written. The timers'
    // factory is borrowed and outlives the watcher.
    TControleurActiviteUtilisateur(Ref<IPersistanceParametresApplicatif> parametres, quint32 delai,
                                   IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme(),
                                   TApplicationActive applicationActive = ApplicationQtActive);
    ~TControleurActiviteUtilisateur() override;

    void Arreter() override;
    void Demarrer() override;
    void SetDelai(quint32 secondes) override;
    bool EstActif() override { return FMinuteur->EstActif(); }
    quint32 GetDelai() override { return FDelai; }
    void SetDelaiParDefaut() override { FDelai = kDelaiParDefaut; }
    QDateTime GetEcheance() override { return FEcheance; }

    // What the application's event filter sees: keyboard and mouse events
    // count as activity while watching (a mouse move only when the
    // application is active and the pointer moved).
    void TraiterEvenement(const QEvent& evenement);

    static bool ApplicationQtActive();

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
    // The delay ran out without activity; the timer is stopped after it.
    virtual void SurInactivite() = 0;
    // The timer and the deadline start again from now.
    void Relancer();

private:
    class TFiltre;

    void LireParametres();
    void EcrireParametres();

    Ref<IPersistanceParametresApplicatif> FParametres;
    IFabriqueMinuteurs& FMinuteurs;
    TApplicationActive FApplicationActive;
    quint32 FDelai;
    quint32 FDelaiArme = 0;  // the delay the running timer was started with
    QDateTime FEcheance;
    std::optional<QPoint> FDernierePosition;
    std::unique_ptr<IMinuteur> FMinuteur;
    std::unique_ptr<QObject> FFiltre;
};

// Inactivity asks the user interface to lock: the application's event.
struct TNotificationVerrouillageIU : TMethode<> {
    using TMethode::TMethode;
};

class TControleurActiviteUtilisateurVerrouillageIU : public TControleurActiviteUtilisateur {
    ORVO_CLASSE(TControleurActiviteUtilisateurVerrouillageIU, TControleurActiviteUtilisateur)

public:
    // The events' manager (the application's) is borrowed and outlives the watcher.
    TControleurActiviteUtilisateurVerrouillageIU(Ref<IPersistanceParametresApplicatif> parametres, quint32 delai,
                                                 TMulticastEventsManager& evenements,
                                                 IFabriqueMinuteurs& minuteurs = FabriqueMinuteursSysteme(),
                                                 TApplicationActive applicationActive = ApplicationQtActive)
        : TControleurActiviteUtilisateur(std::move(parametres), delai, minuteurs, std::move(applicationActive)),
          FEvenements(evenements) {}

protected:
    void SurInactivite() override { FEvenements.Event<TNotificationVerrouillageIU>().Invoquer(); }

private:
    TMulticastEventsManager& FEvenements;
};
