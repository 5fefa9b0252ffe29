/*
 * Computes what the connected-users list shows for a row, with no widget involved. Web server and
 * relay rows get fixed texts in place of the peer's own data. A present client gets "-" for base
 * and mode. The state column turns into a bar while a logged peer's base transfer is incomplete.
 * The disconnection helpers take rows copied before the question, so their answers do not depend
 * on the table staying filled.
 */
#include "RelaisIhm/UtilisateursConnectes/TextesUtilisateurConnecte.h"

#include "Cadre/Utilitaires/Autorisation.h"
#include "Objets/Calendrier/ConversionDateHeure.h"
#include "Objets/Services/InformationApplication.h"
#include "Plateforme/Rtl/Format.h"

#include <algorithm>
#include <cmath>

namespace {

bool EstServeurHttpOuRazide(const TypeAffUtilisateurConnecte& ligne) {
    return ligne.GenreClient == GP_ServeurHttp || ligne.GenreClient == GP_Razide;
}

}  // namespace

QString TexteIdentite(const TypeAffUtilisateurConnecte& ligne) {
    QString texte;
    if (ligne.GenreClient == GP_ServeurHttp) {
        const Ref<IInformationApplication> information = GetInformationApplication();
        // With no application information this still gives ".net", so the web server row never
        // falls back to "Non disponible".
        texte = (information ? information->GetNom() : QString()) + QStringLiteral(".net");
    } else if (ligne.GenreClient == GP_Razide) {
        texte = UtilisateursConnectes_RS_Razide.Texte();
    } else {
        texte = ligne.StrIdentite;
    }
    return texte.isEmpty() ? UtilisateursConnectes_RS_NonDisponible.Texte() : texte;
}

QString TexteNomUtilisateur(const TypeAffUtilisateurConnecte& ligne, qsizetype nombreEnfants) {
    if (ligne.GenreClient != GP_Razide) return TexteIdentite(ligne);
    // A relay row shows its connection count: 0, 1, or for example 3, giving "Razide (3
    // connexions)".
    if (nombreEnfants == 0) return UtilisateursConnectes_RS_RazideSansConnexion.Texte();
    if (nombreEnfants == 1) return UtilisateursConnectes_RS_RazideUneConnexion.Texte();
    return Format(UtilisateursConnectes_RS_RazideConnexions_D.Texte(), {qint64(nombreEnfants)});
}

QString TexteBase(const TypeAffUtilisateurConnecte& ligne) {
    // Present clients and relays are caught before the empty-base test, so they show "-" and never
    // "Non disponible".
    if (ligne.Present || ligne.GenreClient == GP_Razide) return QStringLiteral("-");
    if (ligne.StrBase.isEmpty()) return UtilisateursConnectes_RS_NonDisponible.Texte();
    switch (ligne.GenreBaseDemandee) {
    case BDV_AnneePrecedente:
        return Format(UtilisateursConnectes_RS_Annee_S.Texte(), {ligne.StrBase});
    case BDV_Archive:
        return Format(UtilisateursConnectes_RS_Archive_S.Texte(), {ligne.StrBase});
    case BDV_Sauvegarde:
        return Format(UtilisateursConnectes_RS_Sauvegarde_S.Texte(), {ligne.StrBase});
    default:
        return ligne.StrBase;
    }
}

QString TexteMode(const TypeAffUtilisateurConnecte& ligne) {
    if (ligne.Present || EstServeurHttpOuRazide(ligne)) return QStringLiteral("-");
    // Values 0, 1 and 2 pick the three modes; any other value leaves the cell empty.
    switch (ligne.GenreUtilisateur) {
    case 0:
        return UtilisateursConnectes_RS_Administratif.Texte();
    case 1:
        return UtilisateursConnectes_RS_Enseignant.Texte();
    case 2:
        return UtilisateursConnectes_RS_VieScolaire.Texte();
    default:
        return {};
    }
}

TEtatConnexionAffiche EtatConnexion(const TypeAffUtilisateurConnecte& ligne, bool modeExclusifServeur) {
    TEtatConnexionAffiche etat;
    // The branches are tried in order: presence, then web server or relay, then a logged peer
    // still receiving, then the exclusive flag, then the server's exclusive mode. A peer that is
    // both receiving and exclusive therefore shows the bar.
    if (ligne.Present)
        etat.Texte = UtilisateursConnectes_RS_ChoixBase.Texte();
    else if (EstServeurHttpOuRazide(ligne))
        etat.Texte = UtilisateursConnectes_RS_Connecte.Texte();
    else if (ligne.EstLogue() && ligne.TailleRecu < ligne.TailleTotale) {
        etat.Barre = true;
        // A negative received size is drawn as nothing received.
        etat.Recu = std::max<qint64>(ligne.TailleRecu, 0);
        etat.Totale = ligne.TailleTotale;
    } else if (ligne.ModeExclusif)
        etat.Texte = UtilisateursConnectes_RS_ConnecteExclusif.Texte();
    else if (modeExclusifServeur && ligne.Statut < AutoriseConsult)
        etat.Texte = UtilisateursConnectes_RS_ConsultationTemporaire.Texte();
    else
        etat.Texte = TexteStatutConnexion(ligne.Statut);
    return etat;
}

int LargeurRemplie(const TEtatConnexionAffiche& etat, int largeur) {
    // Returns 0 when there is no bar, the total is zero or negative, nothing has been received, or
    // there is no width.
    if (!etat.Barre || etat.Totale <= 0 || etat.Recu <= 0 || largeur <= 0) return 0;
    // The product is widened to 64 bits, so large byte counts do not overflow. For example, width
    // 200 with 30 of 120 bytes gives 200*30/120 = 50. The result is capped at the full width when
    // Recu exceeds Totale.
    return int(std::min<qint64>(largeur, qint64(largeur) * etat.Recu / etat.Totale));
}

QString TexteDuree(const TypeAffUtilisateurConnecte& ligne, TDateTime maintenant) {
    // A zero connection time shows "-"; a row that is connected but not logged shows an empty
    // cell.
    if (double(ligne.HeureConnexion) == 0) return QStringLiteral("-");
    if (!ligne.EstLogue()) return {};
    // A clock behind the connection time counts as zero elapsed. For example, 1.25 elapsed gives 1
    // whole day, the singular text, then the fraction 0.25 as a time of day.
    const double ecoule = std::max(0.0, double(maintenant) - double(ligne.HeureConnexion));
    const qint64 jours = qint64(std::trunc(ecoule));
    QString texte;
    if (jours >= 2)
        texte = Format(UtilisateursConnectes_RS_Jours_D.Texte(), {jours});
    else if (jours == 1)
        texte = Format(UtilisateursConnectes_RS_Jour_D.Texte(), {jours});
    return texte + HeureEnChaine(TDateTime(ecoule - double(jours)));
}

bool PeutEtreDeconnecte(const TypeAffUtilisateurConnecte& ligne, qint32 modeDeconnexion, qint32 identPropre) {
    // Only mode 1 allows disconnection. Present clients, the program's own connection and rows
    // that are not logged are never disconnectable.
    return modeDeconnexion == 1 && !ligne.Present && ligne.IdentConnexion != identPropre && ligne.EstLogue();
}

QString QuestionDeconnexion(const QList<TLigneADeconnecter>& selection) {
    const auto deconnectable = [](const TLigneADeconnecter& l) { return l.Deconnectable; };
    if (std::none_of(selection.begin(), selection.end(), deconnectable)) return {};
    // Several rows get the general question even when only some can be disconnected. A single row
    // reaching this point is disconnectable and gets a question by its kind, with a client's
    // identity quoted.
    if (selection.size() > 1) return UtilisateursConnectes_RS_QuestionSelection.Texte();
    const TLigneADeconnecter& ligne = selection.first();
    switch (ligne.Genre) {
    case GP_Client:
        return UtilisateursConnectes_RS_QuestionUtilisateur.Texte() + QStringLiteral(" '") + ligne.Identite +
               QStringLiteral("' ?");
    case GP_ServeurHttp:
        return UtilisateursConnectes_RS_QuestionServeurHttp.Texte();
    case GP_Razide:
        return UtilisateursConnectes_RS_QuestionRazide.Texte();
    default:
        return {};
    }
}

QString LibelleMenuDeconnexion(const TypeAffUtilisateurConnecte& ligne) {
    // Relay rows get "le ", the web server gets no article, and everyone else gets "l'utilisateur
    // ", followed by the identity text.
    const QString article = ligne.GenreClient == GP_Razide        ? UtilisateursConnectes_RS_MenuLe.Texte()
                            : ligne.GenreClient == GP_ServeurHttp ? QString()
                                                                  : UtilisateursConnectes_RS_MenuUtilisateur.Texte();
    return UtilisateursConnectes_RS_MenuDeconnecter.Texte() + article + TexteIdentite(ligne);
}
