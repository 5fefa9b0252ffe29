#include "Objets/Services/BoitesMessage.h"

#include "Objets/Services/ServicesInterfaceUtilisateur.h"

qint32 AfficherMessage(bool afficher, const QString& texte, const QString& titre, TypeBoiteMessage typeMessage,
                       quint8 boutons, QWidget* controle, bool attendre) {
    // The service is looked up on each call, so a service registered later takes over.
    return GetServicesInterfaceUtilisateur()->AfficherMessage(afficher, texte, titre, typeMessage, boutons, controle,
                                                              attendre);
}

qint32 AfficherMessageSimple(const QString& texte) {
    // The answer is whatever the service returns.
    return GetServicesInterfaceUtilisateur()->AfficherMessageSimple(texte);
}

void AfficherMessageAvecDelai(const QString& texte, const QString& titre, qint32 delaiMs,
                              TypeBoiteMessage typeMessage, quint8 boutons, bool attendre) {
    // Nothing comes back; only the service knows when the box closes.
    GetServicesInterfaceUtilisateur()->AfficherMessageAvecDelai(texte, titre, delaiMs, typeMessage, boutons,
                                                                attendre);
}
