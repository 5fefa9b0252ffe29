#pragma once
// What the table benchmarks share: the users, and the tables of both sides in
// both login orders.

#include "CoteProjet.h"
#include "CoteReference.h"

#include <vector>

constexpr qint32 kNombre = 100000;
constexpr qint32 kNombrePetit = 10000;  // the smaller table of the rollback case
constexpr quint32 kChangements = 10000;

using TListeUtilisateurs = std::vector<TypeUtilisateurBanc>;

// The tables of one side in one order: one read by the search and the walk,
// one for each case that changes its table (and leaves it as it found it).
template <class Cote>
struct TTables {
    explicit TTables(TOrdreLogins ordre)
        : Ordre(ordre), Lecture(ordre), Suppression(ordre), AnnulationPetite(ordre), AnnulationGrande(ordre) {}

    TOrdreLogins Ordre;
    Cote Lecture;
    Cote Suppression;
    Cote AnnulationPetite;
    Cote AnnulationGrande;
};

struct TCotes {
    explicit TCotes(TOrdreLogins ordre) : Projet(ordre), Reference(ordre) {}

    TTables<TCoteProjet> Projet;
    TTables<TCoteReference> Reference;
};

struct TBanc {
    TListeUtilisateurs Utilisateurs = ::Utilisateurs(kNombre);
    TListeUtilisateurs Petits = TListeUtilisateurs(Utilisateurs.begin(), Utilisateurs.begin() + kNombrePetit);
    TListeUtilisateurs Cles = Melanges(Utilisateurs);
    TCotes Collation{TOrdreLogins::Collation};
    TCotes Octets{TOrdreLogins::Octets};
};
