/*
 * Builds the users, groups, server profiles and assignments of a TBaseXiUtilisateurs for tests,
 * and renders their contents as text lists to compare against. Each creation helper starts from
 * the table's InitialiserArticleType defaults, fills the fields it is given and returns what Creer
 * returns. Assignments store article numbers; Articles turns them back into idents with
 * IdentDepuisNumero, so its lines do not depend on which numbers the tables handed out.
 */
#pragma once
// Filling a user base in tests: each helper gives the next ident unless one
// is given, and answers the new article's number.

#include "Donnees/Utilisateurs/BaseXiUtilisateurs.h"
#include "Donnees/Utilisateurs/IdentifiantsCryptes.h"

namespace essai_uti {

inline quint32 Utilisateur(TBaseXiUtilisateurs& base, const QString& nom, const QString& login,
                           TypeGenreUtilisateur genre = GU_Standard, quint32 ident = 0) {
    TXiUtilisateur& table = base.Utilisateurs();
    TypeUtilisateur u;
    table.InitialiserArticleType(u);
    // An ident of 0 means none was given, so 0 itself can never be forced.
    u.Ident = ident ? ident : table.NouvelIdent();
    u.NomUtilisateur = nom;
    // The login goes through ChaineEnLoginCrypte, and the password is built from the login plus
    // -mdp, so a test that knows a login also knows its password.
    u.LoginUtilisateur = ChaineEnLoginCrypte(login);
    u.MotDePasse = ChaineEnMotDePasseCrypte(login + QStringLiteral("-mdp"));
    u.GenreUtilisateur = genre;
    return table.Creer(u);
}

inline quint32 Groupe(TBaseXiUtilisateurs& base, const QString& nom, TypeGenreAutorisation autorisations,
                      quint32 ident = 0) {
    TXiGroupeUtilisateurs& table = base.Groupes();
    TypeGroupeUtilisateurs g;
    table.InitialiserArticleType(g);
    g.Ident = ident ? ident : table.NouvelIdent();
    g.Nom = nom;
    g.Autorisations = autorisations;
    return table.Creer(g);
}

inline quint32 Profil(TBaseXiUtilisateurs& base, const QString& nom, const QString& port, quint32 ident = 0) {
    TXiProfilServeur& table = base.Profils();
    TypeProfilServeur p;
    table.InitialiserArticleType(p);
    p.Ident = ident ? ident : table.NouvelIdent();
    p.Nom = nom;
    p.PortTcpEcoute = port;
    return table.Creer(p);
}

// profil, utilisateur and groupe are article numbers in their tables, as returned by the helpers
// above, not idents.
inline quint32 Affectation(TBaseXiUtilisateurs& base, quint32 profil, quint32 utilisateur, quint32 groupe,
                           quint32 ident = 0) {
    TXiAffectationUtilisateur& table = base.Affectations();
    TypeAffectationUtilisateur a;
    table.InitialiserArticleType(a);
    a.Ident = ident ? ident : table.NouvelIdent();
    a.NumeroProfilServeur = profil;
    a.NumeroUtilisateur = utilisateur;
    a.NumeroGroupeUtilisateurs = groupe;
    return table.Creer(a);
}

// The names of the users, in number order.
inline QStringList NomsUtilisateurs(const TBaseXiUtilisateurs& base) {
    QStringList noms;
    for (quint32 n : base.Utilisateurs().ListeNumeros()) noms << base.Utilisateurs().Donnees(n).NomUtilisateur;
    return noms;
}

// Each table's articles as "ident name" lines (an assignment: its three
// articles' idents), in creation order.
inline QStringList Articles(TBaseXiUtilisateurs& base) {
    // Profiles first, then users, groups and assignments, each line tagged with its table's
    // letter.
    QStringList lignes;
    for (quint32 n : base.Profils().ListeNumeros())
        lignes << QStringLiteral("P %1 %2").arg(base.Profils().Donnees(n).Ident).arg(base.Profils().Donnees(n).Nom);
    for (quint32 n : base.Utilisateurs().ListeNumeros())
        lignes << QStringLiteral("U %1 %2")
                      .arg(base.Utilisateurs().Donnees(n).Ident)
                      .arg(base.Utilisateurs().Donnees(n).NomUtilisateur);
    for (quint32 n : base.Groupes().ListeNumeros())
        lignes << QStringLiteral("G %1 %2").arg(base.Groupes().Donnees(n).Ident).arg(base.Groupes().Donnees(n).Nom);
    for (quint32 n : base.Affectations().ListeNumeros()) {
        const TypeAffectationUtilisateur& a = base.Affectations().Donnees(n);
        lignes << QStringLiteral("A %1 %2 %3 %4")
                      .arg(a.Ident)
                      .arg(base.Profils().IdentDepuisNumero(a.NumeroProfilServeur))
                      .arg(base.Utilisateurs().IdentDepuisNumero(a.NumeroUtilisateur))
                      .arg(base.Groupes().IdentDepuisNumero(a.NumeroGroupeUtilisateurs));
    }
    return lignes;
}

}  // namespace essai_uti
