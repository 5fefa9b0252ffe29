#pragma once
// The work of each case, written once for both sides (TCoteProjet,
// TCoteReference), so that both do the same.

#include "Utilisateurs.h"

#include <chrono>
#include <vector>

// Creates the users in order.
template <class Cote>
void Remplir(Cote& cote, const std::vector<TypeUtilisateurBanc>& utilisateurs) {
    for (const TypeUtilisateurBanc& utilisateur : utilisateurs) cote.Creer(utilisateur);
}

// The sum of the numbers found for the keys.
template <class Cote>
quint64 ChercherTous(Cote& cote, const std::vector<TypeUtilisateurBanc>& cles) {
    quint64 somme = 0;
    for (const TypeUtilisateurBanc& cle : cles) somme += cote.Chercher(cle);
    return somme;
}

// Reads every article in login order: a sum of its numbers and Integers.
template <class Cote>
qint64 Parcourir(Cote& cote) {
    qint64 somme = 0;
    cote.Parcourir([&somme](quint32 numero, const TypeUtilisateurBanc& utilisateur) {
        somme += qint64(numero) + utilisateur.Entier;
    });
    return somme;
}

// Deletes articles 1, 3, 5, ... of a table filled with the users.
template <class Cote>
void SupprimerUnSurDeux(Cote& cote, const std::vector<TypeUtilisateurBanc>& utilisateurs) {
    for (size_t i = 0; i < utilisateurs.size(); i += 2) cote.Supprimer(quint32(i + 1));
}

// Creates again what SupprimerUnSurDeux deleted: the freed numbers are
// reused lowest first, so each user gets his number back.
template <class Cote>
void Recreer(Cote& cote, const std::vector<TypeUtilisateurBanc>& utilisateurs) {
    for (size_t i = 0; i < utilisateurs.size(); i += 2) cote.Creer(utilisateurs[i]);
}

// One change in an outer level, then an inner level of `changements` changes
// of articles 1, 2, ...; both levels rolled back. Answers the time of the
// inner rollback alone.
template <class Cote>
std::chrono::duration<double> TransactionAnnulee(Cote& cote, quint32 changements) {
    cote.InitTrans();
    cote.Modifier(1, Change(cote.Donnees(1)));
    cote.InitTrans();
    for (quint32 numero = 1; numero <= changements; ++numero) cote.Modifier(numero, Change(cote.Donnees(numero)));
    const auto debut = std::chrono::steady_clock::now();
    cote.Rollback();
    const auto fin = std::chrono::steady_clock::now();
    cote.Rollback();
    return fin - debut;
}
