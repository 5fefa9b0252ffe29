/*
 * Holds the window's view of the administrator's authentication, read once at construction. When
 * the authentication also answers the lock interface, the object subscribes to the application's
 * lock-change notification and forwards each one to the window's callback. The destructor releases
 * the delay menu and unsubscribes with the same condition and handler. With no lock every lock
 * method does nothing or answers false. With no authentication at all, Authentifier lets every
 * action through.
 */
#include "RelaisIhm/EcranPrincipal/VerrouEcranPrincipal.h"

#include "Ihm/BoutonsImage/FlatBoutonImage.h"
#include "Ihm/Evenements/ProtectionEvenements.h"
#include "Ihm/Menus/PopupMenu.h"
#include "Relais/Verrouillage/AuthentificationZEB.h"

TVerrouEcranPrincipal::TVerrouEcranPrincipal(TMulticastEventsManager* evenements, std::function<void()> surChangement)
    : FEvenements(evenements), FSurChangement(std::move(surChangement)) {
    FAuthentification = GetAdministrationAuthentification();
    // FVerrou stays nil when the authentication is not also a lock. Present and every lock method
    // below test it.
    FVerrou = Supports<IVerrouillageAdministrationAuthentification>(FAuthentification);
    if (FVerrou && FEvenements)
        FEvenements->Event<TNotificationChangementVerrouillageIU>().Add(
            TNotificationChangementVerrouillageIU(this, &TVerrouEcranPrincipal::SurChangementVerrouillage));
}

TVerrouEcranPrincipal::~TVerrouEcranPrincipal() {
    // The delay menu is handed back to the lock that made it, before the subscription ends.
    if (FVerrou) FVerrou->LibererMenuDelais(FMenuDelais);
    // Mirrors the constructor's subscription exactly, so the events manager must still be alive
    // when this object is destroyed.
    if (FVerrou && FEvenements)
        FEvenements->Event<TNotificationChangementVerrouillageIU>().Remove(
            TNotificationChangementVerrouillageIU(this, &TVerrouEcranPrincipal::SurChangementVerrouillage));
}

bool TVerrouEcranPrincipal::EstVerrouille() const { return FVerrou && FVerrou->EstVerrouille(); }

bool TVerrouEcranPrincipal::Authentifier() {
    // Nothing registered means nobody is asked and the action goes on.
    return !FAuthentification || FAuthentification->AuthentifierAdministrateur();
}

// Returns true only when a locked lock is opened by a recognised administrator. Locking, and a
// failed or absent authentication, return false.
bool TVerrouEcranPrincipal::Basculer() {
    if (!FVerrou) return false;
    // The authentication opens the lock.
    if (FVerrou->EstVerrouille()) return Authentifier();
    // Locking asks no one; only opening needs the administrator.
    FVerrou->SetVerrouille(true);
    return false;
}

void TVerrouEcranPrincipal::SetSurveillanceActive(bool active) {
    if (FVerrou) FVerrou->SetSurveillanceActive(active);
}

void TVerrouEcranPrincipal::CreerMenuDelais(QWidget* proprietaire, THvbsSkinData* skinData) {
    if (FVerrou) FVerrou->CreerMenuDelais(proprietaire, FMenuDelais, {}, skinData);
}

THvPopupMenu* TVerrouEcranPrincipal::MenuDelais() const { return FMenuDelais; }

void TVerrouEcranPrincipal::ProposerDelais(const QWidget& bouton) {
    // No menu while locked, nor when the menu was never made or has been destroyed: the guarded
    // pointer is then null.
    if (FVerrou && !FVerrou->EstVerrouille() && FMenuDelais)
        SansException([this, &bouton] {
            // The button's bottom-left corner in screen coordinates, so the menu opens just below
            // it: a button 24 high gives local point (0, 24).
            const QPoint coin = bouton.mapToGlobal(QPoint(0, bouton.height()));
            FMenuDelais->Popup(coin.x(), coin.y());
        });
}

void TVerrouEcranPrincipal::ActualiserBouton(THvFlatBoutonImage& bouton) {
    if (!FVerrou) return;
    FVerrou->ActualiserBoutonVerrou(&bouton);
    // Pressed while locked, raised while open, after the lock has set the picture and hint.
    bouton.SetDown(FVerrou->EstVerrouille());
}

void TVerrouEcranPrincipal::SurChangementVerrouillage() {
    if (FSurChangement) FSurChangement();
}
