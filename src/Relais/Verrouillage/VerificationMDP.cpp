/*
 * Implements the password dialog's run through the registered window and the administrator's
 * check, which loops the dialog over its tries.
 */
#include "Relais/Verrouillage/VerificationMDP.h"

#include "Objets/Services/BoitesMessage.h"
#include "Plateforme/Rtl/Chaines.h"

namespace {

constexpr qint32 kDelaiMessageIncorrect = 2500;

}  // namespace

bool TDialogueVerificationMDP::Executer() {
    if (FProprietaire) {
        QString titre;
        FProprietaire->GetIdentiteParDefaut(titre, Utilisateur, UtilisateurModifiable);
        if (!titre.isEmpty()) Titre = titre;
        MotDePasse.clear();
    }
    const Ref<IFenetreVerificationMDP> fenetre = GetFenetreVerificationMDP();
    const bool valide = fenetre && fenetre->Afficher(*this);
    if (valide) {
        // Upper-casing here makes the comparison in VerifierMotDePasse ignore letter case.
        MotDePasse = MajusculesParCaractere(MotDePasse);
        if (FProprietaire) FProprietaire->Connecter(Utilisateur, MotDePasse);
    } else if (FProprietaire) {
        FProprietaire->Annuler();
    }
    return valide;
}

bool VerifierMotDePasse(const QString& titre, const QString& motDePasseAttendu, const QString& utilisateur,
                        const QString& motDePasseFourni, bool accepterFourni, qint32 essais) {
    const QString attendu = MajusculesParCaractere(motDePasseAttendu);
    // A matching given password skips the dialog only when accepterFourni is set.
    if (accepterFourni && attendu == MajusculesParCaractere(motDePasseFourni)) return true;
    TDialogueVerificationMDP dialogue;
    dialogue.Titre = titre.isEmpty() ? QStringLiteral("Identification") : titre;
    dialogue.Utilisateur = utilisateur;
    dialogue.UtilisateurModifiable = false;
    // Without an owner, Executer keeps this password, so the first try opens prefilled.
    dialogue.MotDePasse = MajusculesParCaractere(motDePasseFourni);
    // An essais of 0 or below still gives one try.
    for (qint32 essai = 0; essai < qMax(essais, 1); ++essai) {
        if (!dialogue.Executer()) return false;
        const bool egal = dialogue.MotDePasse == attendu;
        // Cleared so that each later try starts with an empty field.
        dialogue.MotDePasse.clear();
        if (egal) return true;
        AfficherMessageAvecDelai(QStringLiteral("Mot de passe incorrect !"), QString(), kDelaiMessageIncorrect,
                                 kBoutonFermer, BM_Erreur);
    }
    return false;
}
