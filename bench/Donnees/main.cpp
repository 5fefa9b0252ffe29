// Benchmarks of the record tables: each case on a table of users (the
// library's) and, right after, on a std::vector + std::map baseline doing the
// same work in the same run. Every case runs in both login orders:
// "collation", the short strings' own comparer, as a user table orders, which
// costs both sides alike; and "bytes", where the tables' own work shows.
// Google Benchmark options apply (--benchmark_filter,
// --benchmark_repetitions, ...); the ratio table follows its output. The
// reading of a fetched user base follows (LectureBaseUtilisateurs.h).

#include "Banc.h"
#include "LectureBaseUtilisateurs.h"
#include "Operations.h"
#include "Verification.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include "Donnees/Donnees.h"
#include "Objets/Objets.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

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
void Recherche(benchmark::State& etat, Cote& cote, const TListeUtilisateurs& cles) {
    for (auto _ : etat) benchmark::DoNotOptimize(ChercherTous(cote, cles));
}

template <class Cote>
void Parcours(benchmark::State& etat, Cote& cote) {
    for (auto _ : etat) benchmark::DoNotOptimize(Parcourir(cote));
}

template <class Cote>
void Suppression(benchmark::State& etat, Cote& cote, const TListeUtilisateurs& utilisateurs) {
    for (auto _ : etat) {
        SupprimerUnSurDeux(cote, utilisateurs);
        etat.PauseTiming();
        Recreer(cote, utilisateurs);
        etat.ResumeTiming();
    }
}

// The inner rollback alone is also given, as a counter.
template <class Cote>
void Annulation(benchmark::State& etat, Cote& cote) {
    std::chrono::duration<double> rollbacks{0};
    for (auto _ : etat) rollbacks += TransactionAnnulee(cote, kChangements);
    etat.counters["rollback_ms"] = benchmark::Counter(rollbacks.count() * 1e3, benchmark::Counter::kAvgIterations);
}

// Both sides of a case, the library's first. corps(etat, tables) runs the
// case on one side's tables.
template <class Corps>
void EnregistrerCas(const std::string& cas, TCotes& cotes, Corps corps) {
    const auto enregistrer = [&cas](const char* cote, auto&& fonction) {
        EnregistrerCote(cas, cote, std::move(fonction))->Unit(benchmark::kMillisecond);
    };
    enregistrer(TRapportRatios::kProjet, [&cotes, corps](benchmark::State& etat) { corps(etat, cotes.Projet); });
    enregistrer(TRapportRatios::kReference, [&cotes, corps](benchmark::State& etat) { corps(etat, cotes.Reference); });
}

void EnregistrerOrdre(TBanc& banc, const std::string& ordre, TCotes& cotes) {
    EnregistrerCas(ordre + "/create_100k", cotes, [&banc](benchmark::State& etat, auto& tables) {
        Creation<std::remove_cvref_t<decltype(tables.Lecture)>>(etat, tables.Ordre, banc.Utilisateurs);
    });
    EnregistrerCas(ordre + "/search_100k", cotes, [&banc](benchmark::State& etat, auto& tables) {
        Recherche(etat, tables.Lecture, banc.Cles);
    });
    EnregistrerCas(ordre + "/walk_100k", cotes,
                   [](benchmark::State& etat, auto& tables) { Parcours(etat, tables.Lecture); });
    EnregistrerCas(ordre + "/delete_every_other_100k", cotes, [&banc](benchmark::State& etat, auto& tables) {
        Suppression(etat, tables.Suppression, banc.Utilisateurs);
    });
    EnregistrerCas(ordre + "/rollback_10k_changes/table_10k", cotes,
                   [](benchmark::State& etat, auto& tables) { Annulation(etat, tables.AnnulationPetite); });
    EnregistrerCas(ordre + "/rollback_10k_changes/table_100k", cotes,
                   [](benchmark::State& etat, auto& tables) { Annulation(etat, tables.AnnulationGrande); });
}

std::string PreparerEtEnregistrer(TBanc& banc) {
    std::string ecart = Verifier(banc);
    if (!ecart.empty()) return ecart;
    EnregistrerOrdre(banc, "collation", banc.Collation);
    EnregistrerOrdre(banc, "bytes", banc.Octets);
    return EnregistrerLectureBaseUtilisateurs();
}

}  // namespace

int main(int argc, char** argv) {
    InitialiserObjets();
    InitialiserDonnees();
    int resultat;
    {
        std::optional<TBanc> banc;  // made once the options are read; gone before the library ends
        resultat = LancerBancs(argc, argv, [&banc] {
            banc.emplace();
            return PreparerEtEnregistrer(*banc);
        });
    }
    FinaliserObjets();
    return resultat;
}
