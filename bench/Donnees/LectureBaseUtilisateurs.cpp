#include "LectureBaseUtilisateurs.h"

#include "FixtureBaseUtilisateurs.h"
#include "ServiceBaseUtilisateursEssai.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include "Donnees/Ordres/FormatsOrdres.h"
#include "Donnees/OrdresUtilisateurs/OrdresBaseUtilisateurs.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

struct TReponses {
    QByteArray Partielle;
    QByteArray Entiere;
};

// The reply read into a waiting order, with the relay's service in place;
// an empty answer, or what went wrong.
QString LireReponse(const QByteArray& octets, bool partielle, TServiceBaseUtilisateursEssai& service) {
    Possede<TCommandeRecupererBaseUtilisateurs> ordre(Creer<TCommandeRecupererBaseUtilisateurs>(nullptr, partielle));
    Possede<TBinaryFormatter> formatter(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    formatter->GetStream()->WriteBuffer(octets.constData(), octets.size());
    formatter->GetStream()->SetPosition(0);
    QString classe;
    formatter->ReadString(classe);
    TCustomFormatSerialisation::DeserialiserObjet(TFSModeReponse::Instance(), ordre.get(), formatter.get());
    ordre->ChargerBase();
    if (!ordre->BaseChargee()) return QStringLiteral("base non chargée");
    return service.DernierResultat ? service.DernierResultat->GetMessage() : QString();
}

// The reading measured: a fresh service made and freed outside the timing.
void Lire(benchmark::State& etat, const QByteArray& octets, bool partielle) {
    for (auto _ : etat) {
        etat.PauseTiming();
        std::optional<TServiceEnregistre> service(std::in_place);
        etat.ResumeTiming();
        const QString erreur = LireReponse(octets, partielle, *service->Service);
        etat.PauseTiming();
        if (!erreur.isEmpty()) etat.SkipWithError("lecture en erreur");
        service.reset();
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

void Enregistrer(const std::string& cas, const QByteArray& octets, bool partielle) {
    EnregistrerCote(cas, TRapportRatios::kProjet, [&octets, partielle](benchmark::State& etat) {
        Lire(etat, octets, partielle);
    })->Unit(benchmark::kMillisecond);
    EnregistrerCote(cas, TRapportRatios::kReference, [&octets](benchmark::State& etat) {
        Copier(etat, octets);
    })->Unit(benchmark::kMillisecond);
}

}  // namespace

std::string EnregistrerLectureBaseUtilisateurs() {
    static std::unique_ptr<TReponses> reponses;  // lives while the cases run
    TOptionsFixtureUtilisateurs options;
    options.Utilisateurs = 10'000;
    options.Groupes = 50;
    options.Profils = 1;
    options.Affectations = 10'000;
    try {
        reponses = std::make_unique<TReponses>(
            TReponses{ReponseRecupererBaseUtilisateurs(options, true), ReponseRecupererBaseUtilisateurs(options, false)});
        TServiceEnregistre essai;
        const QString erreur = LireReponse(reponses->Entiere, false, *essai.Service);
        if (!erreur.isEmpty()) return "user base: " + erreur.toStdString();
        if (essai.Service->Base().Utilisateurs().NombreArticles() != options.Utilisateurs)
            return "user base: the whole reply does not read back";
    } catch (const Exception& e) {
        return "user base: " + e.Message().toStdString();
    }
    Enregistrer("user_base_10k/partial_reply_read", reponses->Partielle, true);
    Enregistrer("user_base_10k/whole_reply_read_merge", reponses->Entiere, false);
    return {};
}
