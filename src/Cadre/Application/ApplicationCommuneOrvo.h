#pragma once
// What every client-server program's application shares: the interlocutor
// manager and the default commit mode as services, the command-line options
// that install or remove its service, and the error and report displays.
// Installing or removing a service needs root: without it the program says
// so and stops with a non-zero status.

#include "Cadre/Application/ApplicationDBOrvo.h"
#include "Objets/Noyau/DictionnaireExtensions.h"

ORVO_CHAINE_RESSOURCE(ApplicationCommuneOrvo, ParametreManquant_S, u"Paramètre \"%s\" manquant")
ORVO_CHAINE_RESSOURCE(ApplicationCommuneOrvo, DroitsAdministrateur,
                      u"Installer ou supprimer un service nécessite les droits de l'administrateur (root).")
ORVO_CHAINE_RESSOURCE(ApplicationCommuneOrvo, ErreurBaseDeDonnees, u"Erreur Base de données")

class TApplicationCommuneOrvo : public TApplicationDBOrvo {
    ORVO_CLASSE(TApplicationCommuneOrvo, TApplicationDBOrvo)

public:
    void Initialiser() override;
    void LancerApplication() override;
    void Finaliser() override;
    // The service options: "InstallerServiceNT", "DesinstallerServiceNT" or
    // "DesinstallerServicesNTOrvo" (the last one given wins), with
    // "Identifiant", "Titre", "Descriptif", "Groupe", "NomApplication" and
    // "Critere". With one of them the program does it and stops. An
    // identity the application defined already (DefinirIdentiteService)
    // makes "Identifiant", "Titre", "Descriptif" and "NomApplication"
    // optional.
    bool TraiterLigneDeCommande() override;
    void InstallerServiceNT() override;
    void DesinstallerServiceNT() override;
    void SurErreurVerification(IErreur* erreur) override;

    // Called by the client side around each request; what they yield is
    // released at once.
    virtual Ref<IInterface> DebutTraitementRequete() { return {}; }
    virtual Ref<IInterface> FinTraitementRequete() { return {}; }

    void DesinstallerServicesNTSelonCritere(const QString& critere);

protected:
    // The service's parameters (each quoted, after a blank) before they are
    // installed; false stops the installation (told by the application).
    virtual bool CompleterParametresService(QString& /*parametres*/) { return true; }
    // The process runs as root (tests answer otherwise).
    virtual bool EstAdministrateur() const;

private:
    // Without root: says so and sets a failing exit status.
    bool ExigerAdministrateur();
};

// The registered application as a client-server program's; EInvalidCast
// when it is of another class.
TApplicationCommuneOrvo& GetApplicationCommuneOrvo();

// Raises "Paramètre "<nom>" manquant" when required.
void ExigerParametre(bool requis, const QString& nom);
