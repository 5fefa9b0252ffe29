#pragma once
// The relay ZEB's application object: its identity (registered for the
// whole life of the object), the identity of its service, the user base,
// the connected user, the administrator's authentication and the start-up
// state machine, its ports (UDP 55300 and TCP 49600 for outside clients,
// UDP 55200 and TCP 49500 towards the data server, unless stored otherwise).

#include "Relais/ApplicationRazide/ApplicationRazide.h"
#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(ApplicationRazideZeB, Razide, u"Razide")
ORVO_CHAINE_RESSOURCE(ApplicationRazideZeB, DescriptionService, u"Service du Razide ZEB")
ORVO_CHAINE_RESSOURCE(ApplicationRazideZeB, ParametresService,
                      u"Le service attend l'adresse et le port TCP du serveur de données : ADRESSE PORT")
ORVO_CHAINE_RESSOURCE(ApplicationRazideZeB, MotDePasseNonDonne, u"Mot de passe non donné : service non installé")

class TApplicationRazideZeB : public TApplicationRazide {
    ORVO_CLASSE(TApplicationRazideZeB, TApplicationRazide)

public:
    TApplicationRazideZeB();
    ~TApplicationRazideZeB() override;

    QString GetCodeProduit() const override { return QStringLiteral("ZEB"); }
    QString GetNomFichierSkin() const override { return QStringLiteral("ZEBSkin2011.skn"); }
    // Identifier, title, description and group of the service, from the
    // version and the program's folder; once the client half and the
    // start-up exist, its parameters: the data server's address and port
    // and the extended password, enciphered for the command line.
    void DefinirIdentiteService() override;
    void Initialiser() override;
    void Finaliser() override;

protected:
    // "ADRESSE PORT": the supervisor's password is asked on the terminal and
    // kept enciphered as the service's secret, so that it is never typed in
    // clear on the command line; with a third parameter (the password
    // already enciphered), that one becomes the secret; anything else is
    // refused. The secret never stands on the service's command line.
    bool CompleterParametresService(QString& parametres) override;
    // In a terminal (two parameters, not a service), the login is asked there.
    Ref<IFenetresRazide> CreerFenetres() override;
    void CreerObjetsPrincipaux() override;
    void LibererObjetsPrincipaux() override;

private:
    // The windows as registered, kept to remove their login dialog's.
    Ref<IFenetresRazide> FFenetres;
};

// Constructs the relay's application object and declares it as the
// program's single instance.
TApplicationOrvo* CreerInstanceApplication();
