#pragma once
// The service shell: whether the program was started as a service (the
// switch "svc" after "-" or "/", in any case), the service's identity, and
// the watch for the service manager's stop request. On Linux the service
// manager is systemd: it starts the program with "-svc" and asks it to stop
// with SIGTERM, which ends the message loop as the service stop does.

#include "Objets/Noyau/ClasseFinalisable.h"

#include <QString>

#include <functional>
#include <memory>

class TSignauxArret;

// The switch of the service run, which the unit writes after the program's
// parameters ("ADRESSE PORT @secret -svc").
inline constexpr char16_t kSwitchService[] = u"svc";

class TServiceNTOrvo {
public:
    // The process-wide shell, created at first use (which reads the command
    // line once) and freed by FinaliserObjets.
    static TServiceNTOrvo& Instance();

    // The platform's switch search: some parameter up to ParamCount is "-" or
    // "/" followed by the name, compared without case.
    static bool TrouverSwitch(const QString& nom);
    // Whether those parameters (path first) ask for the service run: the one
    // reading of "-svc", for the shell (EstLance) and a program's choice of
    // its mode.
    static bool ServiceDemande(const QStringList& parametres);

    const QString& Identifiant() const { return FIdentifiant; }
    const QString& Titre() const { return FTitre; }
    const QString& Description() const { return FDescription; }
    const QString& ParametresLigneDeCommande() const { return FParametresLigneDeCommande; }
    const QString& NomGroupe() const { return FNomGroupe; }
    // What the service needs and no one else may read (SecretService.h).
    const QString& Secret() const { return FSecret; }
    void SetSecret(const QString& valeur) { FSecret = valeur; }
    void SetIdentifiant(const QString& valeur) { FIdentifiant = valeur; }
    void SetTitre(const QString& valeur) { FTitre = valeur; }
    void SetDescription(const QString& valeur) { FDescription = valeur; }
    void SetParametresLigneDeCommande(const QString& valeur) { FParametresLigneDeCommande = valeur; }
    void SetGroupe(const QString& valeur) { FNomGroupe = valeur; }

    bool EstLance() const { return FEstLance; }
    bool ArretEnCours() const { return FArretEnCours; }

    // Starts watching for the stop request; `arreter` then runs on the main
    // thread, from the event loop, after the stop is marked under way.
    void Demarrer(std::function<void()> arreter);
    // The program's own stop: marks the stop under way (when running as a
    // service) and stops watching.
    void Arreter();

    // Reads the command line again (tests).
    void RelireLigneDeCommande();

    ~TServiceNTOrvo();

private:
    TServiceNTOrvo();
    static void Finaliser();

    QString FIdentifiant;
    QString FTitre;
    QString FDescription;
    QString FParametresLigneDeCommande;
    QString FNomGroupe;
    QString FSecret;
    bool FArretEnCours = false;
    bool FEstLance = false;
    std::unique_ptr<TSignauxArret> FSignaux;
};
