#include "LectureBaseUtilisateurs.h"

#include "BasesUtilisateursEssai.h"
#include "FixtureBaseUtilisateurs.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

struct TFlux {
    QByteArray Partiel;
    QByteArray Entier;
};

// The reading measured: fresh bases made and freed outside the timing.
void Lire(benchmark::State& etat, const QByteArray& octets, bool partiel) {
    for (auto _ : etat) {
        etat.PauseTiming();
        std::optional<TBasesUtilisateursEssai> bases(std::in_place);
        etat.ResumeTiming();
        const Ref<IResultat> resultat = bases->LireFlux(octets, partiel);
        etat.PauseTiming();
        if (resultat) etat.SkipWithError("lecture en erreur");
        bases.reset();
        etat.ResumeTiming();
    }
}

// The baseline: the bytes copied once.
void Copier(benchmark::State& etat, const QByteArray& octets) {
    for (auto _ : etat) {
        std::vector<char> copie(octets.begin(), octets.end());
        benchmark::DoNotOptimize(copie.data());
        benchmark::ClobberMemory();
    }
}

void Enregistrer(const std::string& cas, const QByteArray& octets, bool partiel) {
    EnregistrerCote(cas, TRapportRatios::kProjet, [&octets, partiel](benchmark::State& etat) {
        Lire(etat, octets, partiel);
    })->Unit(benchmark::kMillisecond);
    EnregistrerCote(cas, TRapportRatios::kReference, [&octets](benchmark::State& etat) {
        Copier(etat, octets);
    })->Unit(benchmark::kMillisecond);
}

}  // namespace

std::string EnregistrerLectureBaseUtilisateurs() {
    static std::unique_ptr<TFlux> flux;  // lives while the cases run
    TOptionsFixtureUtilisateurs options;
    options.Utilisateurs = 10'000;
    options.Groupes = 50;
    options.Profils = 1;
    options.Affectations = 10'000;
    try {
        flux = std::make_unique<TFlux>(TFlux{FluxBaseUtilisateurs(options, true), FluxBaseUtilisateurs(options, false)});
        TBasesUtilisateursEssai essai;
        if (essai.LireFlux(flux->Entier, false) || essai.Xi.Utilisateurs().NombreArticles() != options.Utilisateurs)
            return "user base: the whole stream does not read back";
    } catch (const Exception& e) {
        return "user base: " + e.Message().toStdString();
    }
    Enregistrer("user_base_10k/partial_read", flux->Partiel, true);
    Enregistrer("user_base_10k/whole_read_merge", flux->Entier, false);
    return {};
}
