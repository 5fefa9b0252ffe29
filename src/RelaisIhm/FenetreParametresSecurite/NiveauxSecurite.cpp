/*
 * Builds the texts the security panel shows for one level: a title and three lines, each starting
 * with "- ". Levels 2 to 4 share the same line shapes and differ only in the lockout phrase, the
 * log interval and the attempts figure. Level 1 says that nothing is protected, logged or limited.
 */
#include "RelaisIhm/FenetreParametresSecurite/NiveauxSecurite.h"

ORVO_CHAINE_RESSOURCE(NiveauxSecurite, NiveauFaible, u"Niveau faible")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, NiveauMoyen, u"Niveau moyen")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, NiveauEleve, u"Niveau élevé")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, AucuneProtection, u"Aucune protection des identifiants et mots de passe")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, AucuneJournalisation, u"Aucune journalisation de la saturation du serveur")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, AucuneLimitation,
                      u"Aucune protection contre les tentatives de saturation du serveur (dénis de service)")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, Protection, u"Protection des identifiants et mot de passe des utilisateurs")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, Blocage1Minute5Essais, u"(1 minute de blocage après 5 essais)")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, Blocage1Minute3Essais, u"(1 minute de blocage après 3 essais)")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, Blocage5Minutes3Essais, u"(5 minutes de blocage après 3 essais)")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, Journal30Minutes,
                      u"Journalisation de la saturation du serveur et de la liste des dernières connexions toutes les "
                      u"30 minutes")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, Journal10Minutes,
                      u"Journalisation de la saturation du serveur et de la liste des dernières connexions toutes les "
                      u"10 minutes")
ORVO_CHAINE_RESSOURCE(NiveauxSecurite, Limitation, u"Limitation du nombre de tentatives de connexion UDP par seconde")

TypeTexteNiveauSecurite TexteNiveauSecurite(int niveau) {
    // Gives every line the same bullet, so "X" becomes "- X".
    const auto ligne = [](const QString& texte) { return QStringLiteral("- ") + texte; };
    // Puts the credentials sentence, a space, then the level's lockout phrase on one line; the
    // phrase brings its own parentheses.
    const auto protection = [&](const QString& blocage) {
        return ligne(NiveauxSecurite_RS_Protection.Texte() + QStringLiteral(" ") + blocage);
    };
    // Appends the figure in parentheses, so limitation(100) gives "- " + the limitation sentence +
    // " (100)".
    const auto limitation = [&](int nombre) {
        return ligne(NiveauxSecurite_RS_Limitation.Texte() + QStringLiteral(" (%1)").arg(nombre));
    };
    switch (niveau) {
        // Level 1 takes its title from the header's Desactive string instead of a "Niveau ..."
        // one, and uses only negative lines.
        case 1:
            return {NiveauxSecurite_RS_Desactive.Texte(), ligne(NiveauxSecurite_RS_AucuneProtection.Texte()),
                    ligne(NiveauxSecurite_RS_AucuneJournalisation.Texte()),
                    ligne(NiveauxSecurite_RS_AucuneLimitation.Texte())};
        case 2:
            return {NiveauxSecurite_RS_NiveauFaible.Texte(), protection(NiveauxSecurite_RS_Blocage1Minute5Essais.Texte()),
                    ligne(NiveauxSecurite_RS_Journal30Minutes.Texte()), limitation(200)};
        case 3:
            return {NiveauxSecurite_RS_NiveauMoyen.Texte(), protection(NiveauxSecurite_RS_Blocage1Minute3Essais.Texte()),
                    ligne(NiveauxSecurite_RS_Journal30Minutes.Texte()), limitation(100)};
        // Level 4 pairs the 5-minute lockout with the 10-minute log and the smallest figure, 50.
        case 4:
            return {NiveauxSecurite_RS_NiveauEleve.Texte(), protection(NiveauxSecurite_RS_Blocage5Minutes3Essais.Texte()),
                    ligne(NiveauxSecurite_RS_Journal10Minutes.Texte()), limitation(50)};
        // Any level outside 1 to 4 (0, 5, negatives) returns a value-initialised struct whose four
        // strings are empty.
        default: return {};
    }
}
