/*
 * Gathers the CPU time of every Google Benchmark run and then prints one table row per case with
 * each side's median time and their ratio. ReportRuns first hands the runs to the normal console
 * output. It then splits each benchmark name at its last slash into a case and a side, and files
 * the time under that case. ImprimerRatios reads those times afterwards, so it must be called once
 * all runs have been reported.
 */
#include "RapportRatios.h"

#include <algorithm>
#include <cstdio>

namespace {

// Takes the vector by value because it sorts it. An empty list gives 0. With an even count the two
// middle values are averaged, e.g. {3,1,4,2} sorts to 1,2,3,4, giving (2+3)/2 = 2.5.
double Mediane(std::vector<double> valeurs) {
    if (valeurs.empty()) return 0;
    std::sort(valeurs.begin(), valeurs.end());
    const size_t milieu = valeurs.size() / 2;
    return valeurs.size() % 2 ? valeurs[milieu] : (valeurs[milieu - 1] + valeurs[milieu]) / 2;
}

std::string Nombre(const char* format, double valeur) {
    char texte[32];
    std::snprintf(texte, sizeof texte, format, valeur);
    return texte;
}

}  // namespace

void TRapportRatios::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Skips the aggregate rows (mean, median, ...) added when repetitions are used, so that
        // only real iteration runs feed the medians.
        if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
        const std::string& nom = run.run_name.function_name;
        const size_t barre = nom.rfind('/');
        if (barre == std::string::npos) continue;
        const std::string cas = nom.substr(0, barre);
        const std::string cote = nom.substr(barre + 1);
        // Converts to nanoseconds. In microseconds the multiplier is 1e6, so 2.5 becomes 2.5 * 1e9
        // / 1e6 = 2500 ns.
        const double ns = run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // FOrdre notes each case the first time it is seen, so the table follows the run order
        // rather than the map's sorted order.
        if (!FTemps.count(cas)) FOrdre.push_back(cas);
        TTemps& temps = FTemps[cas];
        if (cote == kProjet) temps.projet.push_back(ns);
        if (cote == kReference) temps.reference.push_back(ns);
    }
}

void TRapportRatios::ImprimerRatios(std::ostream& sortie) const {
    size_t largeur = 4;
    // The width starts at 4 so the "case" header always fits.
    for (const std::string& cas : FOrdre) largeur = std::max(largeur, cas.size());
    auto colonne = [](std::string texte, size_t largeurColonne) {
        return std::string(largeurColonne > texte.size() ? largeurColonne - texte.size() : 0, ' ') + texte;
    };
    sortie << "\nCPU time per iteration, median over repetitions\n"
           << std::string("case") + std::string(largeur - 4, ' ') << " | " << colonne("project ns", 14) << " | "
           << colonne("baseline ns", 14) << " | " << colonne("ratio", 7) << '\n'
           << std::string(largeur, '-') << "-|-" << std::string(14, '-') << "-|-" << std::string(14, '-') << "-|-"
           << std::string(7, '-') << '\n';
    for (const std::string& cas : FOrdre) {
        const TTemps& temps = FTemps.at(cas);
        // The ratio needs both sides measured and a positive baseline median; otherwise "-" is
        // printed instead of dividing.
        const bool complet = !temps.projet.empty() && !temps.reference.empty();
        const double projet = Mediane(temps.projet);
        const double reference = Mediane(temps.reference);
        sortie << cas << std::string(largeur - cas.size(), ' ') << " | "
               << colonne(temps.projet.empty() ? "-" : Nombre("%.0f", projet), 14) << " | "
               << colonne(temps.reference.empty() ? "-" : Nombre("%.0f", reference), 14) << " | "
               << colonne(complet && reference > 0 ? Nombre("%.2f", projet / reference) : "-", 7) << '\n';
    }
}
