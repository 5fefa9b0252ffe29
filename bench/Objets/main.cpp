// Serialisation benchmarks of the object library against a hand-written
// little-endian codec doing the same bytes in the same run. Google Benchmark
// options apply (--benchmark_filter, --benchmark_repetitions, ...); the
// ratio table follows its output. Every case runs through IFormatter, the
// path the serialisation code takes, and on the concrete formatter.

#include "Cas.h"
#include "Lancement.h"
#include "RapportRatios.h"

#include "Objets/Objets.h"

#include <benchmark/benchmark.h>

namespace {

QList<QString> TextesCourts(int nombre) {
    QList<QString> textes;
    for (int i = 0; i < nombre; ++i) textes.append(QStringLiteral("élève %1").arg(i % 10000, 4, 10, QLatin1Char('0')));
    return textes;
}

// 1 MiB of UTF-8.
QString TexteLong() {
    const QString motif = QStringLiteral("Emploi du temps ");
    return motif.repeated((1 << 20) / motif.size());
}

Ref<IResultat> ErreurSeule() {
    return NouvelleErreur(
        QStringLiteral("Le professeur n'est pas disponible sur ce créneau : la salle est déjà occupée par un autre cours")
            .leftJustified(100, QLatin1Char('.'), true));
}

Ref<IResultat> ArbreErreurs(int nombre) {
    Ref<IResultat> racine = NouveauResultat();
    for (int i = 0; i < nombre; ++i)
        racine->AjouterResultat(NouvelleErreur(QStringLiteral("erreur %1").arg(i, 3, 10, QLatin1Char('0'))));
    return racine;
}

// Each case through IFormatter, as the serialisation code calls, then on the
// concrete formatter ("direct").
std::vector<std::unique_ptr<TCas>> TousLesCas() {
    std::vector<std::unique_ptr<TCas>> cas;
    for (const bool direct : {false, true}) {
        const std::string chemin = direct ? "/direct" : "/IFormatter";
        const size_t premier = cas.size();
        cas.push_back(CasTableauEntiers("Integers_x1000" + chemin, 1000));
        cas.push_back(CasEntiers("Integers_x1000_one_by_one" + chemin, 1000));
        cas.push_back(CasTextes("Texts10_x1000" + chemin, TextesCourts(1000)));
        cas.push_back(CasTextes("Text_1MiB" + chemin, {TexteLong()}));
        cas.push_back(CasResultat("TErreur_by_name" + chemin, ErreurSeule()));
        cas.push_back(CasResultat("Tree_100_errors" + chemin, ArbreErreurs(100)));
        if (direct)
            for (size_t i = premier; i < cas.size(); ++i) cas[i]->Direct();
    }
    return cas;
}

template <class Operation>
void Enregistrer(const std::string& nom, const char* cote, TCas* cas, Operation operation) {
    EnregistrerCote(nom, cote, [cas, operation](benchmark::State& etat) {
        for (auto _ : etat) {
            (cas->*operation)();
            benchmark::ClobberMemory();
        }
    });
}

// Each side right after the other: the pair shares the machine's state.
void EnregistrerCas(TCas* cas) {
    Enregistrer(cas->Nom() + "/write", TRapportRatios::kProjet, cas, &TCas::EcritureProjet);
    Enregistrer(cas->Nom() + "/write", TRapportRatios::kReference, cas, &TCas::EcritureReference);
    Enregistrer(cas->Nom() + "/read", TRapportRatios::kProjet, cas, &TCas::LectureProjet);
    Enregistrer(cas->Nom() + "/read", TRapportRatios::kReference, cas, &TCas::LectureReference);
}

// The cases live until the program ends.
std::string PreparerEtEnregistrer(std::vector<std::unique_ptr<TCas>>& cas) {
    cas = TousLesCas();
    for (const std::unique_ptr<TCas>& c : cas) {
        std::string ecart;
        try {
            ecart = c->Preparer();
        } catch (const std::exception& e) {
            ecart = c->Nom() + ": " + e.what();
        }
        if (!ecart.empty()) return ecart;
        EnregistrerCas(c.get());
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    InitialiserObjets();
    int resultat;
    {
        std::vector<std::unique_ptr<TCas>> cas;  // before the library ends
        resultat = LancerBancs(argc, argv, [&cas] { return PreparerEtEnregistrer(cas); });
    }
    FinaliserObjets();
    return resultat;
}
