#pragma once
// The main window's service commands: installing or removing the relay as
// a system service, each refused with its reason without the administrator's
// rights, a removal also when the program runs as the service; a removal
// that was done is reported from the state that follows it.

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QString>

#include <functional>

ORVO_CHAINE_RESSOURCE(EcranPrincipal, Libelle, u"Razide ZEB")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, CommandeHorsService_S,
                      u"Cette commande nécessite que %0:s ne soit pas démarré en tant que service système. Lancez %0:s "
                      u"depuis son raccourci ou un terminal et réactivez la commande.")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat0_S,
                      u"Le service %s a été supprimé, il n'est plus enregistré comme service système ...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat1_S,
                      u"Le service %s est arrêté, vous devez recommencer l'opération ou redémarrer l'ordinateur.")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat2_S, u"Le service %s est en cours de démarrage ...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat3_S, u"Le service %s est en cours d'arrêt ...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat4_S, u"Le service %s est lancé ...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat5_S, u"Le service %s est en cours de redémarrage ...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat6_S, u"Le service %s va être suspendu ...")
ORVO_CHAINE_RESSOURCE(EcranPrincipal, ServiceEtat7_S, u"Le service %s est suspendu ...")

// What the service commands ask of the program; the application object's by default.
struct TCommandesService {
    std::function<bool()> EstService;        // runs as the service
    std::function<bool()> EstAdministrateur;  // may install or remove one
    std::function<qint32()> Etat;             // 0: none installed
    std::function<QString()> Titre;
    std::function<bool()> Installer;  // true when done
    std::function<bool()> Desinstaller;
    std::function<void()> Terminer;  // ends the application
    static TCommandesService DeLApplication();
};

class TInstallationService {
public:
    explicit TInstallationService(TCommandesService commandes);

    // The service's state as last read; 0: none installed.
    qint32 Etat() const { return FEtatService; }
    bool EstService() const { return FCommandes.EstService && FCommandes.EstService(); }
    void Installer();
    void Supprimer();
    // Ends the application.
    void Terminer();

private:
    void RelireEtat();

    TCommandesService FCommandes;
    qint32 FEtatService = 0;
};
