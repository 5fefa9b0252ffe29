#pragma once
// The relay's windows in a terminal: nothing is drawn, but the login dialog
// is asked on the terminal. When the start-up shows the dialog enabled, the
// prompt "Mot de passe de SPR : " is written and one line is read from the
// standard input (without echo when it is a terminal), from the event loop,
// so that the relay goes on meanwhile. The line goes through the dialog's
// logic to the start-up's login. The end of the input when a password is
// needed ends the run with a failing status.

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Relais/Demarrage/FenetresRazideSansEcran.h"
#include "Relais/Verrouillage/VerificationMDP.h"

#include <QByteArray>

#include <functional>
#include <memory>

class QSocketNotifier;

ORVO_CHAINE_RESSOURCE(FenetresTerminal, Invite_S, u"Mot de passe de %s : ")
ORVO_CHAINE_RESSOURCE(FenetresTerminal, FinEntree_S,
                      u"Fin de l'entrée standard : le mot de passe de %s n'a pas été donné")
ORVO_CHAINE_RESSOURCE(FenetresTerminal, Connexion, u"Connexion au serveur de données")

class TFenetresRazideTerminal : public TFenetresRazideSansEcran, public virtual IFenetreVerificationMDP {
    ORVO_CLASSE(TFenetresRazideTerminal, TFenetresRazideSansEcran)

public:
    // What the prompt is written with; and what ends the run, with its reason.
    using TEcrire = std::function<void(const QString& texte)>;
    using TAbandonner = std::function<void(const QString& titre, const QString& raison)>;

    // `entree`: the descriptor read (standard input by default), left open.
    // Unset functions: standard error, and the application's failing end.
    explicit TFenetresRazideTerminal(int entree = 0, TEcrire ecrire = {}, TAbandonner abandonner = {});
    ~TFenetresRazideTerminal() override;

    void Afficher(TypeFenetreRazide fenetre) override;
    void Masquer(TypeFenetreRazide fenetre) override;
    void Activer(TypeFenetreRazide fenetre, bool actif) override;
    void LibererDialogueConnexion() override;

    // IFenetreVerificationMDP: the line read is the password.
    bool Afficher(TDialogueVerificationMDP& dialogue) override;
    // The prompt is given up.
    void Fermer() override { Cesser(); }

    // The prompt for that user, then one line read at once, blocking (a
    // one-shot command's). False at the end of the input.
    bool LireLigne(const QString& utilisateur, QString& ligne);

    // A line is awaited.
    bool EnAttente() const { return FAttente; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IFenetreVerificationMDP>(this, iid, obj) ||
               TFenetresRazideSansEcran::ChercherInterface(iid, obj);
    }

private:
    void Demander();
    void Cesser();
    void Lire();
    // A whole line in what was read, or the last one at the end of the input.
    bool ExtraireLigne(QString& ligne);
    void Repondre(const QString& ligne);
    void Echo(bool actif);
    static QString Utilisateur();

    int FEntree;
    TEcrire FEcrire;
    TAbandonner FAbandonner;
    std::unique_ptr<QSocketNotifier> FNotificateur;
    QByteArray FTampon;
    QString FLigne;
    bool FAttente = false;
    bool FFin = false;
    bool FEchoCoupe = false;
};

// The password typed for a one-shot command (the service's installation):
// the prompt on standard error, one line read from standard input without
// echo when it is a terminal. False at the end of the input.
bool LireMotDePasseTerminal(const QString& utilisateur, QString& motDePasse);
