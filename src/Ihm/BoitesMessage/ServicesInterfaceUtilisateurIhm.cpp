/*
 * Adapts the user-interface service to the toolkit. Message calls are forwarded to the
 * AfficherMessages functions, with the delay clamped and the service's timer factory passed on.
 * Installation registers one instance in the extension dictionary only when a display exists (or
 * when forced) and no service is registered yet. Uninstalling removes the entry only when it is
 * this class.
 */
#include "Ihm/BoitesMessage/ServicesInterfaceUtilisateurIhm.h"

#include "Ihm/Dialogues/Ecran.h"
#include "Ihm/BoitesMessage/AfficherMessages.h"
#include "Ihm/BoitesMessage/FileMessages.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Services/SansEcran.h"


namespace {

// The headless one's wait and windows: counted, nothing shown.
Ref<IServicesInterfaceUtilisateur> AttenteSansEcran() {
    return CreerRef<TServicesInterfaceUtilisateurSansEcran>();
}

}  // namespace

TServicesInterfaceUtilisateurIhm::TServicesInterfaceUtilisateurIhm(Ref<IServicesInterfaceUtilisateur> attente,
                                                                   IFabriqueMinuteurs& minuteurs)
    : TObjetInterfacable(true), FAttente(attente ? std::move(attente) : AttenteSansEcran()), FMinuteurs(minuteurs) {}

qint32 TServicesInterfaceUtilisateurIhm::AfficherMessage(bool afficher, const QString& texte, const QString& titre,
                                                         quint8 typeMessage, quint8 boutons, QWidget* controle,
                                                         bool attendre) {
    return AfficherMessageIhm(afficher, texte, titre, typeMessage, boutons, controle, false, attendre);
}

void TServicesInterfaceUtilisateurIhm::AfficherMessageAvecDelai(const QString& message, const QString& titre,
                                                                qint32 delaiMs, quint8 typeMessage, quint8 boutons,
                                                                bool attendre) {
    // A negative delay is taken as 0: -500 becomes 0.
    AfficherMessageAvecDelaiIhm(message, titre, qMax(0, delaiMs), typeMessage, boutons, attendre, FMinuteurs);
}

bool TServicesInterfaceUtilisateurIhm::MessageEnCours() { return ::MessageEnCours(); }

bool InstallerServicesInterfaceUtilisateurIhm(Ref<IServicesInterfaceUtilisateur> attente,
                                              IFabriqueMinuteurs& minuteurs, bool forcer) {
    // Both checks come before anything is built: with no display (unless forced), or with any
    // service already registered, nothing is created and false is answered.
    if (!forcer && !EcranDisponible()) return false;
    if (GetService<IServicesInterfaceUtilisateur>()) return false;
    const Ref<TServicesInterfaceUtilisateurIhm> service =
        CreerRef<TServicesInterfaceUtilisateurIhm>(std::move(attente), minuteurs);
    // Registered under the interface's IID as an IServicesInterfaceUtilisateur pointer, the one
    // GetService answers afterwards.
    TSingletonDictionnaireExtensions::AjouterExtension(
        IServicesInterfaceUtilisateur::IID, static_cast<IServicesInterfaceUtilisateur*>(service.get()));
    return true;
}

void DesinstallerServicesInterfaceUtilisateurIhm() {
    const Ref<IServicesInterfaceUtilisateur> service = GetService<IServicesInterfaceUtilisateur>();
    // The dynamic_cast leaves any other registered implementation, such as the headless one, in
    // place.
    if (service && dynamic_cast<TServicesInterfaceUtilisateurIhm*>(service.get()))
        TSingletonDictionnaireExtensions::SupprimerExtension(IServicesInterfaceUtilisateur::IID);
}
