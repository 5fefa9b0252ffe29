/*
 * Implements the four tables of the user base. Users, groups and server profiles each keep
 * remembered numbers: the supervisor and the guest, the supervisor group, and the single profile.
 * Assignments answer group, authorisation and administrator questions by reading the other three.
 * Each remembered number is set through a Fixer method that opens the pending level first, is
 * reset by Vider, is cleared when its article is deleted, and is saved and restored in snapshots
 * through CopierNumeros. The constructors build unique indexes on names, logins, ports and the
 * profile-and-user pair, and non-unique ones on genre, state, authorisations, group and user.
 */
#include "Donnees/Utilisateurs/XiUtilisateurs.h"

#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

namespace {

// The snapshot must be a TInstantaneXiUtilisateurs, like the one TXiProfilServeur::CreerInstantane
// makes. Its two slots receive the table's numbers when copying into the snapshot and give them
// back when copying out.
void CopierNumeros(TInstantaneXi& instantane, TXi_::TSensCopie sens, quint32& numero1, quint32& numero2) {
    auto& etat = static_cast<TInstantaneXiUtilisateurs&>(instantane);
    if (sens == TXi_::TSensCopie::VersInstantane) {
        etat.Numeros[0] = numero1;
        etat.Numeros[1] = numero2;
    } else {
        numero1 = etat.Numeros[0];
        numero2 = etat.Numeros[1];
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Users.

TXiUtilisateur::TXiUtilisateur(qint32 mode, const TypeOptionsDynamiques& options)
    : TXiNumerosProteges(mode, options) {
    // The index is unique, and logins are trimmed and upper-cased before scrambling, so "abc" and
    // " ABC " clash.
    FParLogin = CreerIndex(true, {QStringLiteral("LoginUtilisateur")});
    FParNom = CreerIndex(true, {QStringLiteral("NomUtilisateur")});
    // This index is not unique, since many users share a genre; UtilisateurDuGenre takes the first
    // match.
    FParGenre = CreerIndex(false, {QStringLiteral("GenreUtilisateur")});
}

void TXiUtilisateur::InitialiserArticleType(TypeUtilisateur& donnees) {
    TXiNumerosProteges::InitialiserArticleType(donnees);
    // The scrambled empty login and password are made once, lazily, and reused for every new
    // article.
    if (!FVides) FVides.emplace(ChaineEnLoginCrypte(QString()), ChaineEnMotDePasseCrypte(QString()));
    donnees.LoginUtilisateur = FVides->first;
    donnees.MotDePasse = FVides->second;
    // A new user defaults to a standard, potentially-admin, already synchronised user with an
    // empty login and password.
    donnees.AdminPotentiel = true;
    donnees.Synchronise = true;
    donnees.GenreUtilisateur = GU_Standard;
}

void TXiUtilisateur::Vider() {
    TXiNumerosProteges::Vider();
    // Both remembered numbers are cleared with the data, so neither points at a user that no
    // longer exists.
    FNumeroSPR = FNumeroINV = 0;
}

void TXiUtilisateur::CopierEtat(TInstantaneXi& instantane, TSensCopie sens) {
    TXiNumerosProteges::CopierEtat(instantane, sens);
    CopierNumeros(instantane, sens, FNumeroSPR, FNumeroINV);
}

void TXiUtilisateur::FixerNumeroSPR(quint32 numero) {
    OuvrirNiveauEnAttente();
    FNumeroSPR = numero;
}

void TXiUtilisateur::FixerNumeroINV(quint32 numero) {
    OuvrirNiveauEnAttente();
    FNumeroINV = numero;
}

quint32 TXiUtilisateur::ChercherParLogin(const TypeLoginCrypte& login, TypeUtilisateur& donnees) {
    TypeUtilisateur cle;
    cle.LoginUtilisateur = login;
    // ChercherEtLire fills the key with the record it finds; the record is moved into donnees only
    // when a number is found, so on 0 donnees keeps what the caller passed.
    const quint32 numero = ChercherEtLire(*FParLogin, cle);
    if (numero != 0) donnees = std::move(cle);
    return numero;
}

void TXiUtilisateur::ArticleSupprime(quint32 numero) {
    TXiNumerosProteges::ArticleSupprime(numero);
    // Both checks run, so if one user held both roles, both numbers go back to 0.
    if (FNumeroSPR == numero) FNumeroSPR = 0;
    if (FNumeroINV == numero) FNumeroINV = 0;
}

// ---------------------------------------------------------------------------
// Groups.

TXiGroupeUtilisateurs::TXiGroupeUtilisateurs(qint32 mode, const TypeOptionsDynamiques& options)
    : TXiNumerosProteges(mode, options) {
    FParNom = CreerIndex(true, {QStringLiteral("Nom")});
    FParAutorisations = CreerIndex(false, {QStringLiteral("Autorisations")});
}

void TXiGroupeUtilisateurs::InitialiserArticleType(TypeGroupeUtilisateurs& donnees) {
    TXiNumerosProteges::InitialiserArticleType(donnees);
    donnees.Autorisations = GA_Modif;
    // 900 seconds, that is 15 minutes idle before the automatic disconnection.
    donnees.DelaiDeconnexion = 900;
    donnees.Synchronise = true;
}

void TXiGroupeUtilisateurs::Vider() {
    TXiNumerosProteges::Vider();
    FNumeroGroupeSuperviseur = 0;
}

void TXiGroupeUtilisateurs::CopierEtat(TInstantaneXi& instantane, TSensCopie sens) {
    TXiNumerosProteges::CopierEtat(instantane, sens);
    quint32 inutilise = 0;
    // Groups use only the first slot; the second is a throwaway so the two-number helper can serve
    // here too.
    CopierNumeros(instantane, sens, FNumeroGroupeSuperviseur, inutilise);
}

void TXiGroupeUtilisateurs::FixerNumeroGroupeSuperviseur(quint32 numero) {
    OuvrirNiveauEnAttente();
    FNumeroGroupeSuperviseur = numero;
}

void TXiGroupeUtilisateurs::ArticleSupprime(quint32 numero) {
    TXiNumerosProteges::ArticleSupprime(numero);
    if (FNumeroGroupeSuperviseur == numero) FNumeroGroupeSuperviseur = 0;
}

// ---------------------------------------------------------------------------
// Server profiles.

TXiProfilServeur::TXiProfilServeur(qint32 mode, const TypeOptionsDynamiques& options)
    : TXiReferenceParAffectations(mode, options) {
    FParNom = CreerIndex(true, {QStringLiteral("Nom")});
    // The port index is unique, so two profiles cannot hold the same port text.
    FParPort = CreerIndex(true, {QStringLiteral("PortTcpEcoute")});
    // A composite index on EnService then Charge, used for looking profiles up by state.
    FParEtat = CreerIndex(false, {QStringLiteral("EnService"), QStringLiteral("Charge")});
}

void TXiProfilServeur::InitialiserArticleType(TypeProfilServeur& donnees) {
    TXiReferenceParAffectations::InitialiserArticleType(donnees);
    donnees.Iconifier = false;
    donnees.DemarrerEnService = false;
    donnees.Synchronise = true;
}

void TXiProfilServeur::Vider() {
    TXiReferenceParAffectations::Vider();
    FNumeroMonoProfil = 0;
}

std::unique_ptr<TInstantaneXi> TXiProfilServeur::CreerInstantane() const {
    // This snapshot type has the two number slots that CopierNumeros casts to.
    return std::make_unique<TInstantaneXiUtilisateurs>();
}

void TXiProfilServeur::CopierEtat(TInstantaneXi& instantane, TSensCopie sens) {
    TXiReferenceParAffectations::CopierEtat(instantane, sens);
    quint32 inutilise = 0;
    CopierNumeros(instantane, sens, FNumeroMonoProfil, inutilise);
}

void TXiProfilServeur::FixerNumeroMonoProfil(quint32 numero) {
    OuvrirNiveauEnAttente();
    FNumeroMonoProfil = numero;
}

void TXiProfilServeur::ArticleSupprime(quint32 numero) {
    // Clears the remembered single profile when that profile is deleted.
    if (FNumeroMonoProfil == numero) FNumeroMonoProfil = 0;
}

// ---------------------------------------------------------------------------
// Assignments.

TXiAffectationUtilisateur::TXiAffectationUtilisateur(qint32 mode, TXiProfilServeur& profils,
                                                     TXiUtilisateur& utilisateurs, TXiGroupeUtilisateurs& groupes,
                                                     const TypeOptionsDynamiques& options)
    : TXiUTI(mode, options), FProfils(profils), FUtilisateurs(utilisateurs), FGroupes(groupes) {
    // The pair is unique, so a user has at most one assignment, and hence one group, per profile;
    // ChercherAffectation reads through this index.
    FParProfilEtUtilisateur =
        CreerIndex(true, {QStringLiteral("NumeroProfilServeur"), QStringLiteral("NumeroUtilisateur")});
    FParGroupe = CreerIndex(false, {QStringLiteral("NumeroGroupeUtilisateurs")});
    FParUtilisateur = CreerIndex(false, {QStringLiteral("NumeroUtilisateur")});
}

void TXiAffectationUtilisateur::InitialiserArticleType(TypeAffectationUtilisateur& donnees) {
    TXiUTI::InitialiserArticleType(donnees);
    donnees.Synchronise = true;
}

void TXiAffectationUtilisateur::DeclarerReferencements() {
    // Each number column is tied to its table; when bases are merged, these references are what
    // get renumbered through the idents.
    DeclarerReferencement(QStringLiteral("NumeroProfilServeur"), FProfils, false);
    DeclarerReferencement(QStringLiteral("NumeroUtilisateur"), FUtilisateurs, false);
    DeclarerReferencement(QStringLiteral("NumeroGroupeUtilisateurs"), FGroupes, false);
}

quint32 TXiAffectationUtilisateur::ChercherAffectation(quint32 utilisateur, quint32 profil,
                                                       TypeAffectationUtilisateur& donnees) {
    TypeAffectationUtilisateur cle;
    cle.NumeroProfilServeur = profil;
    cle.NumeroUtilisateur = utilisateur;
    const quint32 numero = ChercherEtLire(*FParProfilEtUtilisateur, cle);
    if (numero != 0) donnees = std::move(cle);
    return numero;
}

quint32 TXiAffectationUtilisateur::GroupeUtilisateur(quint32 utilisateur, quint32 profil) {
    // For the supervisor, the group is the remembered supervisor group, whatever the assignments
    // say. The utilisateur != 0 test keeps an unset NumeroSPR of 0 from matching user 0.
    if (utilisateur != 0 && utilisateur == FUtilisateurs.NumeroSPR()) return FGroupes.NumeroGroupeSuperviseur();
    TypeAffectationUtilisateur affectation;
    // Gives 0 when the user has no assignment on that profile.
    return ChercherAffectation(utilisateur, profil, affectation) ? affectation.NumeroGroupeUtilisateurs : 0;
}

quint32 TXiAffectationUtilisateur::LireGroupeUtilisateur(quint32 utilisateur, quint32 profil,
                                                         TypeGroupeUtilisateurs& groupe) {
    const quint32 numero = GroupeUtilisateur(utilisateur, profil);
    // Only a nonzero number reads the group; otherwise groupe keeps what the caller passed.
    if (numero != 0) groupe = FGroupes.Donnees(numero);
    return numero;
}

TypeGenreAutorisation TXiAffectationUtilisateur::AutorisationUtilisateur(quint32 utilisateur, quint32 profil) {
    // An unknown user, including 0, gets GA_Consult.
    if (!FUtilisateurs.Existe(utilisateur)) return GA_Consult;
    // The supervisor gets the supervisor group's authorisations without its own assignment being
    // read; if that group is unset or gone, the result is GA_Consult.
    if (utilisateur == FUtilisateurs.NumeroSPR()) {
        const quint32 groupe = FGroupes.NumeroGroupeSuperviseur();
        return FGroupes.Existe(groupe) ? FGroupes.Donnees(groupe).Autorisations : GA_Consult;
    }
    TypeGroupeUtilisateurs groupe;
    // Everyone else gets the authorisations of their assigned group, or GA_Consult when there is
    // no assignment on that profile.
    return LireGroupeUtilisateur(utilisateur, profil, groupe) ? groupe.Autorisations : GA_Consult;
}

bool TXiAffectationUtilisateur::EstAdministrateur(quint32 utilisateur, quint32 profil) {
    // The guest is never an administrator, even in a GA_Admin group. This check comes before the
    // supervisor's, so a number holding both roles gives false.
    if (utilisateur == 0 || utilisateur == FUtilisateurs.NumeroINV()) return false;
    // The supervisor is an administrator without any existence or group check.
    if (utilisateur == FUtilisateurs.NumeroSPR()) return true;
    TypeAffectationUtilisateur affectation;
    if (!ChercherAffectation(utilisateur, profil, affectation)) return false;
    const quint32 groupe = affectation.NumeroGroupeUtilisateurs;
    // Only GA_Admin counts: GA_Modif and the lower levels give false, and so does a group number
    // that no longer exists.
    return FGroupes.Existe(groupe) && FGroupes.Donnees(groupe).Autorisations == GA_Admin;
}
