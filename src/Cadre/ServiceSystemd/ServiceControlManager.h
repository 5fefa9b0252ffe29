#pragma once
// Installing, removing, listing and querying the program's services. On
// Linux a service is a systemd unit file in the unit folder
// (/etc/systemd/system, or $ORVO_UNITES_SYSTEMD), and systemd is driven
// through `systemctl` ($ORVO_SYSTEMCTL names another command): the unit is
// written through QSaveFile, then systemd reloads its units and enables it.
// The service's secret, when it has one, goes into a file only root reads,
// handed to the service as a credential (SecretService.h); the unit (mode
// 0644) holds only its path and a reference.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QString>
#include <QStringList>

class TServiceNTOrvo;

ORVO_CHAINE_RESSOURCE(ServiceControlManager, ServiceNTInstalle_S,
                      u"Au prochain démarrage de l'ordinateur %s sera exécuté comme un service système.")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, ServiceNTDesinstalle_S,
                      u"Au prochain démarrage de l'ordinateur %s ne sera plus exécuté comme un service système.")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, ErreurServicesNTIndisponibles, u"Veuillez renouveler l'opération plus tard.")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, NTServiceEstSupprime,
                      u"Le service %s a été supprimé, il n'est plus enregistré comme service système ...")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, NTServiceEstArrete,
                      u"Le service %s est arrêté, vous devez recommencer l'opération ou redémarrer l'ordinateur.")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, NTServiceDemarre, u"Le service %s est en cours de démarrage ...")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, NTServiceSArrete, u"Le service %s est en cours d'arrêt ...")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, NTServiceEstDemarre, u"Le service %s est lancé ...")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, NTServiceReDemarre, u"Le service %s est en cours de redémarrage ...")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, NTServiceVaEtreSuspendu, u"Le service %s va être suspendu ...")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, NTServiceEstSuspendu, u"Le service %s est suspendu ...")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, CommandeMenuCreerServiceNT, u"Créer le service système associé")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, CommandeMenuSupprimerServiceNT, u"Supprimer le service système associé")
ORVO_CHAINE_RESSOURCE(ServiceControlManager, ErreurDesinstallationServiceNTImpossibleLanceEnService_S,
                      u"Cette commande nécessite que %0:s ne soit pas démarré en tant que service système. Lancez %0:s "
                      u"depuis son raccourci ou un terminal et réactivez la commande.")

// The states of a service: 0 not installed, then as systemd's active state
// maps onto them.
enum TypeEtatServiceNT : qint32 {
    ESN_NonInstalle = 0,
    ESN_Arrete = 1,
    ESN_Demarrage = 2,
    ESN_Arret = 3,
    ESN_Demarre = 4,
    ESN_Redemarrage = 5,
    ESN_Suspension = 6,
    ESN_Suspendu = 7,
};

class TServiceControlManager : public TClasseNonInstanciable {
public:
    // The unit folder and the systemctl command, from the environment.
    static QString DossierUnites();
    static QString CommandeSystemctl();

    // Refused (false) when the program runs as a service, or for a value the
    // unit cannot hold (the reason then in `erreur` when given). True when
    // the unit is written, systemd reloaded and the unit enabled.
    static bool InstallerServiceNT(const TServiceNTOrvo& service, QString* erreur = nullptr);
    // Disables the unit, deletes its file and its secret's and reloads systemd; false when
    // there was no such unit or it could not be deleted.
    static bool DesinstallerServiceNT(const QString& nom);
    static bool ServiceNTEstInstalle(const QString& nom) { return EtatDuServiceNT(nom) != ESN_NonInstalle; }
    static TypeEtatServiceNT EtatDuServiceNT(const QString& nom);
    static bool StopperServiceNT(const QString& nom);

    // The services whose display name begins with "Orvo - " (exact case) and
    // holds the criterion when one is given; with a program file, only those
    // whose command line begins with it (without case, quoted or not). True
    // when one was added.
    static bool ChercherServicesOrvo(QStringList& noms, QStringList& titres, const QString& programme = {},
                                     const QString& critere = {});
    static bool IlExisteUnServiceOrvo(const QString& critere, const QString& programme);
    // Removes every service that ChercherServicesOrvo finds for the
    // criterion; the report has one line per service (CRLF between lines).
    static void DesinstallerServicesOrvo(const QString& critere, QString& rapport);

    // Runs systemctl with the arguments, bounded in time; its standard
    // output in `sortie` when given. True when it ended with status 0.
    static bool Systemctl(const QStringList& arguments, QString* sortie = nullptr);
};
