#pragma once
// The product's part of the start-up: its window title, its about window,
// "Client.cfg", and the check of the data server's version, which offers
// the automatic update when the relay is the older one.

#include "Relais/Demarrage/PersonnalisationRazide.h"

#include <functional>

ORVO_CHAINE_RESSOURCE(PersonnalisationRazideZeB, MiseAJourDepuisRaccourci,
                      u"Version du razide inférieure à celle du serveur.\r\nLa mise à jour automatique est impossible à "
                      u"partir d'un raccourci, seule une installation manuelle permet la mise à jour d'un razide "
                      u"partagé.")
ORVO_CHAINE_RESSOURCE(PersonnalisationRazideZeB, VersionInferieure,
                      u"Versions du serveur et du razide incompatibles, version du razide inférieure à celle du "
                      u"serveur.")
ORVO_CHAINE_RESSOURCE(PersonnalisationRazideZeB, VersionSuperieure,
                      u"Versions du serveur et du razide incompatibles, version du razide supérieure à celle du "
                      u"serveur.")
ORVO_CHAINE_RESSOURCE(PersonnalisationRazideZeB, VersionRazide, u"Version du razide : ")
ORVO_CHAINE_RESSOURCE(PersonnalisationRazideZeB, VersionServeur, u"Version du serveur : ")

// The automatic update towards that version; true when its installer was
// started (the program then ends).
using TMiseAJourAutomatique = std::function<bool(const TypeVersion& versionServeur)>;

class TPersonnalisationRazideZeB : public TPersonnalisationRazide {
    ORVO_CLASSE(TPersonnalisationRazideZeB, TPersonnalisationRazide)

public:
    // The self-closing box of a version mismatch.
    static constexpr qint32 kDelaiMessageVersionMs = 5000;

    // Unset update: the update service's, towards that exact version,
    // authorised, started without asking (in service mode an offer is only
    // journalled).
    explicit TPersonnalisationRazideZeB(TServicesDemarrage services = {}, TMiseAJourAutomatique miseAJour = {});

    void AfficherAPropos() override;
    // The label and four numbers of the version.
    QString GetTitreFenetre() override;
    void ChargerParametresConnexion(IGestionClient* gestionClient) override;
    void SauverParametresConnexion(IGestionClient* gestionClient) override;
    // Equal numbers, whatever the names: true. Otherwise false, told in a
    // self-closing box; a relay older than its server first tries the
    // automatic update, once at a time (`miseAJourEnCours`).
    bool VerifierVersionServeur(const TypeVersion& versionServeur, bool& miseAJourEnCours) override;

private:
    // The mismatch's reason, empty when nothing is to be shown.
    QString ServeurPlusRecent(const TypeVersion& versionServeur, bool& miseAJourEnCours);

    TMiseAJourAutomatique FMiseAJour;
};
