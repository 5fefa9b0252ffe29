// A flood of security events on the black-listing: one million events from
// 10,000 addresses, each an authorisation question and a failed
// "Connexion" scored, as a server does for every accepted connection, with
// at most 500 records kept (and 5,000, to see how the cost grows with the
// table). One event in ten comes from 100 insistent peers. The clock moves
// 1 ms per event, so that records are black-listed, let out and dropped as
// in service; a full table forgets the oldest record whose black-listing,
// if any, has run its delay. The baseline does the same work on a std::map
// by address and a std::set by age; both sides read the same dotted texts with the same
// parser.

#include "BlackListage.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include "Communication/Adresses/AdresseIP.h"
#include "Communication/ControleAcces/BlackListageClientServeur.h"
#include "Objets/Outils/HorlogeManuelle.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <chrono>

#include <map>
#include <set>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int kEvenements = 1000000;
constexpr int kAdresses = 10000;
constexpr quint32 kMalus = 1;
constexpr quint32 kLimite = 20;  // black-listed at the 20th failure
constexpr quint32 kValeurSortie = 10;
constexpr qint64 kDelaiSortie = 59000;      // ms
constexpr qint64 kPermanence = 31 * 60000;  // ms

// The peers, in the order of the flood.
struct TFlot {
    std::vector<QString> Adresses;
    std::vector<int> Ordre;

    TFlot() {
        QRandomGenerator aleatoire(126);
        for (int i = 0; i < kAdresses; ++i)
            Adresses.push_back(QStringLiteral("10.%1.%2.%3").arg(i / 65536).arg(i / 256 % 256).arg(i % 256));
        Ordre.reserve(kEvenements);
        // One event in ten comes from 100 insistent peers, which get
        // black-listed and let out again.
        for (int i = 0; i < kEvenements; ++i)
            Ordre.push_back(int(aleatoire.bounded(10) == 0 ? aleatoire.bounded(100) : aleatoire.bounded(kAdresses)));
    }
};

struct TBilanFlot {
    quint32 NombreMaximum = 0;
    qint64 Admis = 0;
};

TBilanFlot FloodProjet(const TFlot& flot, qint32 cap) {
    THorlogeManuelle horloge;
    TClassBlackListageClientServeur objet(horloge);
    objet.SetBLackListageUniquementParIP(true);
    objet.SetLimiteBlackListage(TClassBlackListageClientServeur::SlotAdresse, kLimite);
    objet.SetValeurSortieBlacklistage(TClassBlackListageClientServeur::SlotAdresse, kValeurSortie);
    objet.SetDelaiSortieBlackList(TClassBlackListageClientServeur::SlotAdresse,
                                  std::chrono::milliseconds(kDelaiSortie));
    objet.SetDelaiDePermanenceDansLaBlackListe(std::chrono::milliseconds(kPermanence));
    objet.SetLimiteNombreEnregistrementBlackList(cap);
    objet.DeclarerEvenement(QStringLiteral("Connexion"), false, true, kMalus, 0);
    const QString evenement = QStringLiteral("Connexion");
    const QString raison = QStringLiteral("Connexion Client");
    TBilanFlot resultat;
    TDateTime sortie;
    for (const int i : flot.Ordre) {
        horloge.Avancer(1);
        const QString& adresse = flot.Adresses[size_t(i)];
        if (!objet.AutoriserEvenement(adresse, QString(), sortie)) continue;
        ++resultat.Admis;
        objet.EnregistrerResultatEvenement(evenement, adresse, QString(), true, raison);
        resultat.NombreMaximum = qMax(resultat.NombreMaximum, objet.TableIP().NombreArticles());
    }
    return resultat;
}

// The same rules by hand, address records only.
class TReference {
public:
    explicit TReference(qint32 cap) : FCap(size_t(cap)) {}

    bool Autoriser(quint32 adresse, qint64 maintenant) {
        OublierPlusAncien(maintenant, false);
        const auto trouve = FParAdresse.find(adresse);
        if (trouve == FParAdresse.end()) return FParAdresse.size() < FCap || Oubliable(maintenant) != FParAge.end();
        if (!trouve->second.EnBlacklist) return true;
        TEnregistrement& r = trouve->second;
        if (maintenant - r.Instant <= kDelaiSortie) return false;
        r.EnBlacklist = false;
        r.Points = kValeurSortie;
        Dater(adresse, r, maintenant);
        return true;
    }

    void Echec(quint32 adresse, qint64 maintenant) {
        // A full table forgets no black-listing that runs: a new peer is
        // then not scored.
        if (FParAdresse.size() >= FCap && !FParAdresse.contains(adresse) && Oubliable(maintenant) == FParAge.end())
            return;
        auto [position, nouveau] = FParAdresse.try_emplace(adresse);
        TEnregistrement& r = position->second;
        if (!nouveau && r.EnBlacklist) return;
        r.Points += kMalus;
        if (r.Points >= kLimite) {
            r.EnBlacklist = true;
            ++r.Entrees;
        }
        Dater(adresse, r, maintenant);
        if (nouveau)
            while (FParAdresse.size() > FCap) {
                const size_t avant = FParAdresse.size();
                OublierPlusAncien(maintenant, true);
                if (FParAdresse.size() == avant) break;
            }
    }

    size_t Nombre() const { return FParAdresse.size(); }

private:
    struct TEnregistrement {
        bool EnBlacklist = false;
        quint32 Points = 0;
        quint32 Entrees = 0;
        qint64 Instant = 0;
        quint64 Ordre = 0;
    };

    void Dater(quint32 adresse, TEnregistrement& r, qint64 maintenant) {
        if (r.Ordre) FParAge.erase({r.Ordre, adresse});
        r.Instant = maintenant;
        r.Ordre = ++FOrdre;
        FParAge.insert({r.Ordre, adresse});
    }
    bool EnCours(const TEnregistrement& r, qint64 maintenant) const {
        return r.EnBlacklist && maintenant - r.Instant <= kDelaiSortie;
    }
    // The oldest record not in a running black-listing.
    std::set<std::pair<quint64, quint32>>::iterator Oubliable(qint64 maintenant) {
        auto position = FParAge.begin();
        while (position != FParAge.end() && EnCours(FParAdresse.at(position->second), maintenant)) ++position;
        return position;
    }
    void OublierPlusAncien(qint64 maintenant, bool force) {
        const auto position = force ? Oubliable(maintenant) : FParAge.begin();
        if (position == FParAge.end()) return;
        const TEnregistrement& r = FParAdresse.at(position->second);
        if (!force && (maintenant - r.Instant <= kPermanence || EnCours(r, maintenant))) return;
        FParAdresse.erase(position->second);
        FParAge.erase(position);
    }

    size_t FCap;
    quint64 FOrdre = 0;
    std::map<quint32, TEnregistrement> FParAdresse;
    std::set<std::pair<quint64, quint32>> FParAge;
};

TBilanFlot FloodReference(const TFlot& flot, qint32 cap) {
    TReference reference(cap);
    TBilanFlot resultat;
    qint64 maintenant = 0;
    for (const int i : flot.Ordre) {
        ++maintenant;
        const std::optional<TIPAddress> adresse = TIPAddress::Parse(flot.Adresses[size_t(i)]);
        if (!adresse || !reference.Autoriser(adresse->ValeurOrdonnee(), maintenant)) continue;
        ++resultat.Admis;
        reference.Echec(adresse->ValeurOrdonnee(), maintenant);
        resultat.NombreMaximum = qMax(resultat.NombreMaximum, quint32(reference.Nombre()));
    }
    return resultat;
}

template <class Flood>
void Mesurer(benchmark::State& etat, const TFlot& flot, qint32 cap, Flood flood) {
    TBilanFlot resultat;
    std::chrono::nanoseconds duree{0};
    for (auto _ : etat) {
        const auto debut = std::chrono::steady_clock::now();
        resultat = flood(flot, cap);
        duree += std::chrono::steady_clock::now() - debut;
    }
    etat.counters["ns_per_event"] = double(duree.count()) / (double(kEvenements) * double(etat.iterations()));
    etat.counters["records_max"] = double(resultat.NombreMaximum);
    etat.counters["admitted"] = double(resultat.Admis);
}

}  // namespace

std::string EnregistrerBancsBlackListage() {
    static const TFlot flot;
    const TBilanFlot projet = FloodProjet(flot, 500);
    const TBilanFlot reference = FloodReference(flot, 500);
    if (projet.NombreMaximum > 500) return "the flood kept " + std::to_string(projet.NombreMaximum) + " records";
    if (projet.Admis != reference.Admis)
        return "the flood admitted " + std::to_string(projet.Admis) + " events, the baseline " +
               std::to_string(reference.Admis);
    for (const qint32 cap : {500, 5000}) {
        const std::string cas = "flood_1M_events_10k_addresses/cap_" + std::to_string(cap);
        EnregistrerCote(cas, TRapportRatios::kProjet, [cap](benchmark::State& etat) {
            Mesurer(etat, flot, cap, FloodProjet);
        })->Unit(benchmark::kMillisecond);
        EnregistrerCote(cas, TRapportRatios::kReference, [cap](benchmark::State& etat) {
            Mesurer(etat, flot, cap, FloodReference);
        })->Unit(benchmark::kMillisecond);
    }
    return {};
}
