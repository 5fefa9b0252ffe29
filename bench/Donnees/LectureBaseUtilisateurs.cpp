/*
 * Builds fetch replies for several user counts and registers, for each, the timed read of the
 * reply into a waiting order beside a plain copy of its bytes. The replies live in one static
 * holder because the registered cases keep references to them. A separate table measures cold
 * reads, each in a child process started with kOptionLectureFroide that runs LectureFroide, and
 * warm reads in this process, both by thread CPU time. EnregistrerLectureBaseUtilisateurs must run
 * first, since the table reads the replies it made.
 */
#include "LectureBaseUtilisateurs.h"

#include "FixtureBaseUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include "Donnees/NetFormat/FluxEmprunte.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Donnees/OrdresUtilisateurs/OrdresBaseUtilisateurs.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr qint32 kNombresUtilisateurs[] = {1'000, 10'000, 100'000};
// An odd count, so Mediane picks the true middle value.
constexpr int kMesures = 5;  // per size and temperature; the median is shown

struct TReponses {
    QByteArray Partielle;  // of the 10,000 users
    std::map<qint32, QByteArray> Entieres;  // by number of users
};

TReponses* Reponses() {
    // A function-local static, so the byte arrays captured by reference in Enregistrer outlive
    // registration and stay valid while the cases run.
    static std::unique_ptr<TReponses> reponses = std::make_unique<TReponses>();  // lives while the cases run
    return reponses.get();
}

TOptionsFixtureUtilisateurs Options(qint32 utilisateurs) {
    TOptionsFixtureUtilisateurs options;
    options.Utilisateurs = utilisateurs;
    options.Groupes = 50;
    options.Profils = 1;
    options.Affectations = utilisateurs;
    return options;
}

// The reply read into a waiting order, with the relay's service in place;
// an empty answer, or what went wrong.
QString LireReponse(const QByteArray& octets, bool partielle, TServiceBaseUtilisateursEssai& service) {
    // The order reads the reply in place of a real exchange; ChargerBase then hands the base to
    // the registered test service, whose last result carries any error.
    Possede<TCommandeRecupererBaseUtilisateurs> ordre(Creer<TCommandeRecupererBaseUtilisateurs>(nullptr, partielle));
    const Possede<TBinaryFormatter> formatter = FormatterSurOctetsRecus(octets);  // as the client component does
    QString classe;
    // The class name written ahead of the object is read and discarded so the formatter stands at
    // the object's fields.
    formatter->ReadString(classe);
    TCustomFormatSerialisation::DeserialiserObjet(TFSModeReponse::Instance(), ordre.get(), formatter.get());
    ordre->ChargerBase();
    if (!ordre->BaseChargee()) return QStringLiteral("base non chargée");
    return service.DernierResultat ? service.DernierResultat->GetMessage() : QString();
}

// The reading thread's CPU time in milliseconds (page faults included): on
// a shared machine, what one core spends, whatever the others do.
double MillisecondesCpu() {
    timespec temps{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &temps);
    return double(temps.tv_sec) * 1e3 + double(temps.tv_nsec) / 1e6;
}

// One read with a fresh service made and freed outside the timing: its CPU
// milliseconds, negative when it failed.
double LireUneFois(const QByteArray& octets, bool partielle) {
    // The service is built before the first clock reading and freed after the second, so neither
    // its construction nor its destruction is counted.
    std::optional<TServiceEnregistre> service(std::in_place);
    const double debut = MillisecondesCpu();
    const QString erreur = LireReponse(octets, partielle, *service->Service);
    const double fin = MillisecondesCpu();
    service.reset();
    // A failed read answers -1, which the table then shows as it is.
    return erreur.isEmpty() ? fin - debut : -1;
}

void Lire(benchmark::State& etat, const QByteArray& octets, bool partielle, qint32 utilisateurs) {
    for (auto _ : etat) {
        // The benchmark clock is paused around making and freeing the service, as LireUneFois does
        // with its own clock.
        etat.PauseTiming();
        std::optional<TServiceEnregistre> service(std::in_place);
        etat.ResumeTiming();
        const QString erreur = LireReponse(octets, partielle, *service->Service);
        etat.PauseTiming();
        if (!erreur.isEmpty()) etat.SkipWithError("lecture en erreur");
        service.reset();
        etat.ResumeTiming();
    }
    // kIsIterationInvariantRate with kInvert turns the user count into time per user: 50 ms per
    // iteration at 10,000 users shows 5 µs per user.
    etat.counters["time_per_user"] = benchmark::Counter(
        double(utilisateurs), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The baseline: the bytes copied once.
void Copier(benchmark::State& etat, const QByteArray& octets) {
    for (auto _ : etat) {
        // Building a vector copies every byte once, and ClobberMemory keeps the copy from being
        // dropped.
        std::vector<char> copie(octets.begin(), octets.end());
        benchmark::DoNotOptimize(copie.data());
        benchmark::ClobberMemory();
    }
}

void Enregistrer(const std::string& cas, const QByteArray& octets, bool partielle, qint32 utilisateurs) {
    // octets is captured by reference; it points into the static Reponses holder.
    EnregistrerCote(cas, TRapportRatios::kProjet, [&octets, partielle, utilisateurs](benchmark::State& etat) {
        Lire(etat, octets, partielle, utilisateurs);
    })->Unit(benchmark::kMillisecond);
    EnregistrerCote(cas, TRapportRatios::kReference, [&octets](benchmark::State& etat) {
        Copier(etat, octets);
    })->Unit(benchmark::kMillisecond);
}

// 10,000 users gives "user_base_10k" and 1,000 gives "user_base_1k".
std::string Nom(qint32 utilisateurs) { return "user_base_" + std::to_string(utilisateurs / 1000) + "k"; }

double Mediane(std::vector<double> valeurs) {
    std::sort(valeurs.begin(), valeurs.end());
    // With an even count this takes the upper of the two middle values; an empty list answers -1.
    return valeurs.empty() ? -1 : valeurs[valeurs.size() / 2];
}

// The milliseconds a fresh process took for its first read, -1 when it failed.
double LireDansUnProcessus(const QString& programme, const QString& fichier) {
    QProcess processus;
    // The option and the file path form a single argument, such as "--lecture_froide=" followed by
    // the path, which the child hands to LectureFroide.
    processus.start(programme, {QString::fromLatin1(kOptionLectureFroide) + fichier});
    // A child still running after 120 seconds is killed and counts as a failure.
    if (!processus.waitForFinished(120'000)) {
        processus.kill();
        processus.waitForFinished(5'000);
        return -1;
    }
    bool ok = false;
    const double ms = processus.readAllStandardOutput().trimmed().toDouble(&ok);
    // Output that does not parse as a number, or a non-zero exit code, counts as a failure.
    return ok && processus.exitCode() == 0 ? ms : -1;
}

}  // namespace

std::string EnregistrerLectureBaseUtilisateurs() {
    TReponses& reponses = *Reponses();
    try {
        for (qint32 utilisateurs : kNombresUtilisateurs)
            reponses.Entieres[utilisateurs] = ReponseRecupererBaseUtilisateurs(Options(utilisateurs), false);
        reponses.Partielle = ReponseRecupererBaseUtilisateurs(Options(10'000), true);
        TServiceEnregistre essai;
        // One whole reply is read back before anything is registered, so a broken reader or reply
        // stops the run instead of timing failures.
        const QString erreur = LireReponse(reponses.Entieres.at(10'000), false, *essai.Service);
        if (!erreur.isEmpty()) return "user base: " + erreur.toStdString();
        if (essai.Service->Base().Utilisateurs().NombreArticles() != 10'000u)
            return "user base: the whole reply does not read back";
    } catch (const Exception& e) {
        return "user base: " + e.Message().toStdString();
    }
    Enregistrer(Nom(10'000) + "/partial_reply_read", reponses.Partielle, true, 10'000);
    for (qint32 utilisateurs : kNombresUtilisateurs)
        Enregistrer(Nom(utilisateurs) + "/whole_reply_read_merge", reponses.Entieres.at(utilisateurs), false,
                    utilisateurs);
    return {};
}

// Runs in the child process: prints the CPU milliseconds on standard output for
// LireDansUnProcessus to parse, and exits with 1 on any failure.
int LectureFroide(const char* fichier) {
    QFile entree(QString::fromLocal8Bit(fichier));
    if (!entree.open(QIODevice::ReadOnly)) return 1;
    const QByteArray octets = entree.readAll();
    const double ms = LireUneFois(octets, false);
    if (ms < 0) return 1;
    std::printf("%.3f\n", ms);
    return 0;
}

void ImprimerLecturesFroidesEtChaudes(const char* programme, std::ostream& sortie) {
    QTemporaryDir dossier;
    char ligne[160];
    sortie << "\nUser-base fetch, whole reply read and merged: CPU time of the reading thread, median of " << kMesures
           << " reads\n"
           << "users   | cold ms (fresh process) | cold us/user | warm ms | warm us/user\n"
           << "--------|-------------------------|--------------|---------|-------------\n";
    for (const auto& [utilisateurs, octets] : Reponses()->Entieres) {
        const QString fichier = dossier.filePath(QString::number(utilisateurs));
        QFile sortieFichier(fichier);
        // A reply that cannot be written whole to its file is skipped, and its row is left out of
        // the table.
        if (!sortieFichier.open(QIODevice::WriteOnly) || sortieFichier.write(octets) != octets.size()) continue;
        sortieFichier.close();
        std::vector<double> froides, chaudes;
        for (int i = 0; i < kMesures; ++i)
            froides.push_back(LireDansUnProcessus(QString::fromLocal8Bit(programme), fichier));
        // This first read is discarded, so the warm reads that follow start with the code and
        // allocator already in use.
        LireUneFois(octets, false);  // the warm-up
        for (int i = 0; i < kMesures; ++i) chaudes.push_back(LireUneFois(octets, false));
        const double froide = Mediane(froides);
        const double chaude = Mediane(chaudes);
        // Per-user microseconds are milliseconds × 1000 / users: 250 ms at 100,000 users shows
        // 2.50.
        std::snprintf(ligne, sizeof ligne, "%7d | %23.1f | %12.2f | %7.1f | %12.2f\n", utilisateurs, froide,
                      froide * 1000 / utilisateurs, chaude, chaude * 1000 / utilisateurs);
        sortie << ligne;
    }
}
