// Benchmarks of the record tables: each case on a table of users (the
// library's) and, right after, on a std::vector + std::map baseline doing the
// same work in the same run. Every case runs in both login orders:
// "collation", the short strings' own comparer, as a user table orders, which
// costs both sides alike; and "bytes", where the tables' own work shows.
// Google Benchmark options apply (--benchmark_filter,
// --benchmark_repetitions, ...); the ratio table follows its output. The
// reading of a fetched user base follows (LectureBaseUtilisateurs.h), with
// its own table of cold and warm reads.

#include "Banc.h"
#include "LectureBaseUtilisateurs.h"
#include "Operations.h"
#include "Verification.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include "Donnees/Donnees.h"
#include "Objets/Objets.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace {

std::string Taille(qint32 taille) {
    return taille >= 1'000'000 ? std::to_string(taille / 1'000'000) + "M" : std::to_string(taille / 1000) + "k";
}

// A table of the side filled with the users, made outside the timing.
template <class Cote>
std::unique_ptr<Cote> Rempli(TOrdreLogins ordre, const TListeUtilisateurs& utilisateurs) {
    auto cote = std::make_unique<Cote>(ordre);
    Remplir(*cote, utilisateurs);
    return cote;
}

// The measured loops: what is not the case's own work runs paused.

template <class Cote>
void Creation(benchmark::State& etat, TOrdreLogins ordre, const TListeUtilisateurs& utilisateurs) {
    for (auto _ : etat) {
        etat.PauseTiming();
        std::optional<Cote> cote(std::in_place, ordre);
        etat.ResumeTiming();
        Remplir(*cote, utilisateurs);
        etat.PauseTiming();
        cote.reset();
        etat.ResumeTiming();
    }
}

template <class Cote>
void Recherche(benchmark::State& etat, TOrdreLogins ordre, const TJeu& jeu) {
    const auto cote = Rempli<Cote>(ordre, jeu.Croissants);
    for (auto _ : etat) benchmark::DoNotOptimize(ChercherTous(*cote, jeu.Melanges));
}

template <class Cote>
void Parcours(benchmark::State& etat, TOrdreLogins ordre, const TJeu& jeu) {
    const auto cote = Rempli<Cote>(ordre, jeu.Croissants);
    for (auto _ : etat) benchmark::DoNotOptimize(Parcourir(*cote));
}

template <class Cote>
void Suppression(benchmark::State& etat, TOrdreLogins ordre, const TJeu& jeu) {
    const auto cote = Rempli<Cote>(ordre, jeu.Croissants);
    for (auto _ : etat) {
        SupprimerUnSurDeux(*cote, jeu.Croissants);
        etat.PauseTiming();
        Recreer(*cote, jeu.Croissants);
        etat.ResumeTiming();
    }
}

// The inner rollback alone is also given, as a counter.
template <class Cote>
void Annulation(benchmark::State& etat, TOrdreLogins ordre, const TJeu& jeu) {
    const auto cote = Rempli<Cote>(ordre, jeu.Croissants);
    std::chrono::duration<double> rollbacks{0};
    for (auto _ : etat) rollbacks += TransactionAnnulee(*cote, kChangements);
    etat.counters["rollback_ms"] = benchmark::Counter(rollbacks.count() * 1e3, benchmark::Counter::kAvgIterations);
}

// Both sides of a case, the library's first. corps<Cote>(etat) runs the case
// on one side.
template <class Corps>
void EnregistrerCas(const std::string& cas, Corps corps) {
    const auto enregistrer = [&cas](const char* cote, auto&& fonction) {
        EnregistrerCote(cas, cote, std::move(fonction))->Unit(benchmark::kMillisecond);
    };
    enregistrer(TRapportRatios::kProjet,
                [corps](benchmark::State& etat) { corps(etat, std::type_identity<TCoteProjet>()); });
    enregistrer(TRapportRatios::kReference,
                [corps](benchmark::State& etat) { corps(etat, std::type_identity<TCoteReference>()); });
}

void EnregistrerOrdre(const TBanc& banc, const std::string& nom, TOrdreLogins ordre) {
    for (qint32 taille : kTailles) {
        const TJeu& jeu = banc.Jeux.at(taille);
        const std::string n = Taille(taille);
        EnregistrerCas(nom + "/create_ascending_" + n, [ordre, &jeu](benchmark::State& etat, auto cote) {
            Creation<typename decltype(cote)::type>(etat, ordre, jeu.Croissants);
        });
        EnregistrerCas(nom + "/create_shuffled_" + n, [ordre, &jeu](benchmark::State& etat, auto cote) {
            Creation<typename decltype(cote)::type>(etat, ordre, jeu.Melanges);
        });
        EnregistrerCas(nom + "/search_" + n, [ordre, &jeu](benchmark::State& etat, auto cote) {
            Recherche<typename decltype(cote)::type>(etat, ordre, jeu);
        });
        EnregistrerCas(nom + "/walk_" + n, [ordre, &jeu](benchmark::State& etat, auto cote) {
            Parcours<typename decltype(cote)::type>(etat, ordre, jeu);
        });
        EnregistrerCas(nom + "/delete_every_other_" + n, [ordre, &jeu](benchmark::State& etat, auto cote) {
            Suppression<typename decltype(cote)::type>(etat, ordre, jeu);
        });
    }
    for (qint32 taille : {kTailles[0], kTailles[1]}) {
        const TJeu& jeu = banc.Jeux.at(taille);
        EnregistrerCas(nom + "/rollback_10k_changes/table_" + Taille(taille),
                       [ordre, &jeu](benchmark::State& etat, auto cote) {
                           Annulation<typename decltype(cote)::type>(etat, ordre, jeu);
                       });
    }
}

std::string PreparerEtEnregistrer(const TBanc& banc) {
    std::string ecart = Verifier(banc);
    if (!ecart.empty()) return ecart;
    EnregistrerOrdre(banc, "collation", TOrdreLogins::Collation);
    EnregistrerOrdre(banc, "bytes", TOrdreLogins::Octets);
    return EnregistrerLectureBaseUtilisateurs();
}

}  // namespace

int main(int argc, char** argv) {
    InitialiserObjets();
    InitialiserDonnees();
    if (argc == 2 && std::strncmp(argv[1], kOptionLectureFroide, std::strlen(kOptionLectureFroide)) == 0) {
        const int code = LectureFroide(argv[1] + std::strlen(kOptionLectureFroide));
        FinaliserObjets();
        return code;
    }
    int resultat;
    {
        std::optional<TBanc> banc;  // made once the options are read; gone before the library ends
        resultat = LancerBancs(argc, argv, [&banc] {
            banc.emplace();
            return PreparerEtEnregistrer(*banc);
        });
        if (resultat == 0) ImprimerLecturesFroidesEtChaudes(argv[0], std::cout);
    }
    FinaliserObjets();
    return resultat;
}
