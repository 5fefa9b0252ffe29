#pragma once
// The main window's side of the administrator's authentication: every
// administrative action asks it first; when it is also a lock, the lock
// button, its delay menu and the watching of the user's activity while the
// window is shown and the relay serves. Each change of the locked state is
// told to the window.

#include "Plateforme/Rtl/Interface.h"

#include <QPointer>

#include <functional>

class QWidget;
class THvbsSkinData;
class THvFlatBoutonImage;
class THvPopupMenu;
class TMulticastEventsManager;
struct IAdministrationAuthentification;
struct IVerrouillageAdministrationAuthentification;

class TVerrouEcranPrincipal {
public:
    // The registered authentication, read once. The events manager is the
    // application's (the lock's changes), borrowed; may be nil.
    TVerrouEcranPrincipal(TMulticastEventsManager* evenements, std::function<void()> surChangement);
    ~TVerrouEcranPrincipal();
    TVerrouEcranPrincipal(const TVerrouEcranPrincipal&) = delete;
    TVerrouEcranPrincipal& operator=(const TVerrouEcranPrincipal&) = delete;

    // The authentication is also a lock.
    bool Present() const { return bool(FVerrou); }
    bool EstVerrouille() const;
    // True when the administrator is recognised, or nobody is asked.
    bool Authentifier();
    // The lock button's click. Locked: the administrator opens it, true then;
    // open: it closes.
    bool Basculer();
    // The window asks the lock to watch (shown, the relay in service) or
    // not; the lock watches only while also open.
    void SetSurveillanceActive(bool active);

    // The delay menu, owned by the window and coloured from the skin data.
    void CreerMenuDelais(QWidget* proprietaire, THvbsSkinData* skinData);
    THvPopupMenu* MenuDelais() const;
    // Under the button, while the lock is open.
    void ProposerDelais(const QWidget& bouton);
    // Its picture, hint and state.
    void ActualiserBouton(THvFlatBoutonImage& bouton);

private:
    void SurChangementVerrouillage();

    TMulticastEventsManager* FEvenements;
    std::function<void()> FSurChangement;
    Ref<IAdministrationAuthentification> FAuthentification;
    Ref<IVerrouillageAdministrationAuthentification> FVerrou;
    QPointer<THvPopupMenu> FMenuDelais;
};
