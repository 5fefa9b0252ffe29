#include "Objets/Services/BoitesMessage.h"

#include "Objets/Services/ServicesInterfaceUtilisateur.h"

qint32 AfficherMessage(const QString& texte, const QString& titre, quint32 typeMessage, quint32 boutons) {
    return GetServicesInterfaceUtilisateur()->AfficherMessage(texte, titre, typeMessage, boutons);
}

void AfficherMessageAvecDelai(const QString& texte, const QString& titre, qint32 delaiMs, quint32 boutons,
                              quint32 typeMessage) {
    GetServicesInterfaceUtilisateur()->AfficherMessageAvecDelai(texte, titre, delaiMs, boutons, typeMessage);
}
