/*
 * Finds the user base's initial articles and, unless told only to find them, has the data server
 * create the missing ones: the single server profile, the supervisor and guest users, and their
 * assignments to the administration group on that profile. Each manager looks its articles up
 * through the tables' indexes. It asks the base for a remote service only when an article is
 * missing and creation is allowed, then records the number it settles on in the table. The
 * assignment manager reads the profile number fixed by the profile manager and looks users up by
 * name, so it assigns nothing until those articles exist.
 */
#include "Donnees/Utilisateurs/ArticlesInitiauxUtilisateurs.h"

#include "Donnees/Utilisateurs/BaseXiUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"
#include "Donnees/Utilisateurs/ServicesDistantsUtilisateurs.h"
#include "Plateforme/Rtl/ChaineRessource.h"

// These texts name the articles looked up and created; the logins go through ChaineEnLoginCrypte
// before they are sent.
ORVO_CHAINE_RESSOURCE(ArticlesInitiauxUti, NomMonoProfil, u"MonoProfil")
ORVO_CHAINE_RESSOURCE(ArticlesInitiauxUti, PortMonoProfil, u"49500")
ORVO_CHAINE_RESSOURCE(ArticlesInitiauxUti, NomSuperviseur, u"Superviseur")
ORVO_CHAINE_RESSOURCE(ArticlesInitiauxUti, LoginSuperviseur, u"SPR")
ORVO_CHAINE_RESSOURCE(ArticlesInitiauxUti, NomInvite, u"Invité")
ORVO_CHAINE_RESSOURCE(ArticlesInitiauxUti, LoginInvite, u"INV")
ORVO_CHAINE_RESSOURCE(ArticlesInitiauxUti, NomGroupeAdministration, u"Administration")

namespace {

// The remote creation's number, 0 when it failed.
template <class F>
quint32 CreerADistance(F creer) {
    // Any exception from the remote call, whatever its type, is swallowed, so the caller sees 0
    // (the same as "not found") and goes on.
    try {
        return creer();
    } catch (...) {
        return 0;
    }
}

// The genre index is not unique, so several users may match; the first number returned is taken,
// and 0 when there is none.
quint32 UtilisateurDuGenre(TXiUtilisateur& table, TypeGenreUtilisateur genre) {
    TypeUtilisateur cle;
    cle.GenreUtilisateur = genre;
    const QList<quint32> numeros = table.FParGenre->ChercherNumeros(&cle);
    return numeros.isEmpty() ? 0 : numeros.first();
}

// Goes through the unique name index, so there is at most one match.
quint32 UtilisateurNomme(TXiUtilisateur& table, const QString& nom) {
    TypeUtilisateur cle;
    cle.NomUtilisateur = nom;
    return table.FParNom->ChercherNumero(&cle);
}

quint32 GroupeNomme(TXiGroupeUtilisateurs& table, const QString& nom) {
    TypeGroupeUtilisateurs cle;
    cle.Nom = nom;
    return table.FParNom->ChercherNumero(&cle);
}

}  // namespace

void TGestionnaireProfilsServeursInitiauxMonoProfil::CreerArticlesInitiaux(bool trouverSeulement) {
    TXiProfilServeur& profils = FBase.Profils();
    TypeProfilServeur cle;
    cle.Nom = ArticlesInitiauxUti_RS_NomMonoProfil.Texte();
    quint32 numero = profils.FParNom->ChercherNumero(&cle);
    // The service only when something is to be created: looking it up may
    // ask the data server for its services.
    if (numero == 0 && !trouverSeulement)
        if (const Ref<IServiceDistantProfilsServeurs> service = FBase.ServiceProfilsServeurs())
            numero = CreerADistance(
                [&] { return service->CreerProfilServeur(cle.Nom, ArticlesInitiauxUti_RS_PortMonoProfil.Texte()); });
    // Fixed even when 0 (not found, only finding, no service, or a failed creation), so no earlier
    // number survives a profile that is gone.
    profils.FixerNumeroMonoProfil(numero);
}

void TGestionnaireUtilisateursInitiaux::CreerArticlesInitiaux(bool trouverSeulement) {
    TXiUtilisateur& utilisateurs = FBase.Utilisateurs();
    // For one genre, this returns the first existing user or, failing that, a newly created one.
    // Either way the number is protected.
    auto trouver = [&](TypeGenreUtilisateur genre, const QString& nom, const QString& login) {
        quint32 numero = UtilisateurDuGenre(utilisateurs, genre);
        const Ref<IServiceDistantUtilisateurs> service =
            numero == 0 && !trouverSeulement ? FBase.ServiceUtilisateurs() : nullptr;
        if (service) {
            numero = CreerADistance([&] {
                quint32 cree = 0;
                // cree starts at 0, so a call that returns without setting the out number counts
                // as a failed creation.
                service->CreerUtilisateur(nom, ChaineEnLoginCrypte(login), genre, cree);
                return cree;
            });
        }
        // Only a real number is protected, since 0 means none.
        if (numero != 0) utilisateurs.ProtegerNumero(numero);
        return numero;
    };
    // The supervisor is found by genre, not by name, so an existing super-user with another name
    // becomes NumeroSPR.
    utilisateurs.FixerNumeroSPR(trouver(GU_SuperUtilisateur, ArticlesInitiauxUti_RS_NomSuperviseur.Texte(),
                                        ArticlesInitiauxUti_RS_LoginSuperviseur.Texte()));
    utilisateurs.FixerNumeroINV(
        trouver(GU_Invite, ArticlesInitiauxUti_RS_NomInvite.Texte(), ArticlesInitiauxUti_RS_LoginInvite.Texte()));
}

void TGestionnaireAffectationsUtilisateursInitiauxMonoProfil::CreerArticlesInitiaux(bool trouverSeulement) {
    TXiAffectationUtilisateur& affectations = FBase.Affectations();
    const quint32 profil = FBase.Profils().NumeroMonoProfil();
    const quint32 groupe = GroupeNomme(FBase.Groupes(), ArticlesInitiauxUti_RS_NomGroupeAdministration.Texte());
    // The group is never created here: without an existing profile and a group with that name,
    // nothing is assigned.
    if (!FBase.Profils().Existe(profil) || groupe == 0) return;
    // Looked up lazily, at most once per successful lookup, and only when an assignment is
    // actually missing.
    Ref<IServiceDistantAffectationsUtilisateurs> service;
    const QString noms[] = {ArticlesInitiauxUti_RS_NomSuperviseur.Texte(), ArticlesInitiauxUti_RS_NomInvite.Texte()};
    for (const QString& nom : noms) {
        const quint32 utilisateur = UtilisateurNomme(FBase.Utilisateurs(), nom);
        TypeAffectationUtilisateur affectation;
        // An unknown user is skipped, and so is a user who already has an assignment on this
        // profile, whatever its group.
        if (utilisateur == 0 || affectations.ChercherAffectation(utilisateur, profil, affectation) != 0) continue;
        if (trouverSeulement) continue;
        if (!service) service = FBase.ServiceAffectationsUtilisateurs();
        // A missing service skips only this user; since service is still null, the lookup is tried
        // again for the next name.
        if (!service) continue;
        // The number of the created assignment is discarded; nothing here records it.
        CreerADistance([&] {
            quint32 cree = 0;
            service->CreerAffectation(profil, utilisateur, groupe, cree);
            return cree;
        });
    }
}
