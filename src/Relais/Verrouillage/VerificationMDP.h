#pragma once
// The password dialog as its logic: what it shows, what it tells its owner
// (the start-up state machine's login, through IGestionVerificationMDPReseau)
// and the administrator's check with its tries. The window that shows it
// modally comes with the window toolkit, registered as
// IFenetreVerificationMDP; without one (service mode) the dialog is never
// shown and counts as cancelled.

#include "Relais/Interfaces/InterfaceDemarrage.h"

#include <QString>

class TDialogueVerificationMDP;

struct IFenetreVerificationMDP : virtual IInterface {
    ORVO_GUID("{3B1E8F52-7C4D-4A69-9E05-D2A64C81B7F3}")
    // Shows the dialog modally, the mouse released first; what the user
    // typed goes back into it. True: closed with "OK".
    virtual bool Afficher(TDialogueVerificationMDP& dialogue) = 0;
    // Closes the dialog it shows now as cancelled (its Afficher then
    // returns false); nothing when none.
    virtual void Fermer() = 0;
};

inline Ref<IFenetreVerificationMDP> GetFenetreVerificationMDP() { return GetService<IFenetreVerificationMDP>(); }

class TDialogueVerificationMDP {
public:
    // `proprietaire` is borrowed and outlives the dialog; null for the
    // administrator's check.
    explicit TDialogueVerificationMDP(IGestionVerificationMDPReseau* proprietaire = nullptr)
        : FProprietaire(proprietaire) {}

    QString Titre = QStringLiteral("Connexion");
    QString Utilisateur;
    bool UtilisateurModifiable = true;
    QString MotDePasse;

    // Shown through the registered window: with an owner, its default
    // identity first and the password emptied; closed with "OK", the
    // password upper-cased and given to the owner with the user; otherwise
    // the owner told it was cancelled. True: closed with "OK".
    bool Executer();

private:
    IGestionVerificationMDPReseau* FProprietaire;
};

// Whether the user typed the expected password (letter case aside), within
// max(essais, 1) tries, each failure shown for 2500 ms as "Mot de passe
// incorrect !"; a dialog closed otherwise than with "OK" ends at once.
// `accepterFourni`: the given password, when it matches, is enough without
// asking.
bool VerifierMotDePasse(const QString& titre, const QString& motDePasseAttendu, const QString& utilisateur,
                        const QString& motDePasseFourni, bool accepterFourni, qint32 essais);
