/*
 * Keeps the process-wide table of cooperative services as a grid of counted lists, one per kind
 * and priority. The table is created on first use and released through Finaliser. Ajouter and
 * Enlever keep each service in one list at most. Invoquer and Arreter work over copies of the
 * lists, so services may change the table while they run.
 */
#include "Objets/Services/ServicesApplication.h"

#include <array>

namespace {

// These give the table's dimensions and the order in which Invoquer walks priorities: PS_1, then
// PS_2, then PS_3. Listes[genre][priorite] indexes directly by the enum values.
constexpr std::array kGenres{TServicesApplication::S_Defaut, TServicesApplication::S_OnIdle};
constexpr std::array kPriorites{TServicesApplication::PS_1, TServicesApplication::PS_2, TServicesApplication::PS_3};

struct TTableServices {
    std::array<std::array<QList<Ref<IServiceOrvo>>, kPriorites.size()>, kGenres.size()> Listes;
};

TEtatProcessus<TTableServices> gTable;

// Compared without counting (the service may be counted by nobody yet).
qsizetype Position(const QList<Ref<IServiceOrvo>>& liste, IServiceOrvo* service) {
    for (qsizetype i = 0; i < liste.size(); ++i)
        if (liste.at(i).get() == service) return i;
    return -1;
}

}  // namespace

void TServicesApplication::Finaliser() { gTable.Liberer(); }

bool TServicesApplication::Ajouter(IServiceOrvo* service, TypeGenreService genre, TypePriorite priorite,
                                   bool activer) {
    // Counting first keeps alive a service whose only reference is the table's while Enlever
    // releases it, until it is appended again.
    const Ref<IServiceOrvo> garde(service);
    const bool deplace = Enlever(service);
    gTable.Obtenir(&Finaliser).Listes[genre][priorite].append(garde);
    if (activer) service->SetServiceActif(true);
    // Example: a service in S_Defaut/PS_2 added to S_OnIdle/PS_1 is removed first (deplace is
    // true), so the call returns false.
    return !deplace;
}

bool TServicesApplication::Enlever(IServiceOrvo* service) {
    // A service stands in one list at most.
    for (auto& listes : gTable.Obtenir(&Finaliser).Listes) {
        for (QList<Ref<IServiceOrvo>>& liste : listes) {
            const qsizetype position = Position(liste, service);
            if (position < 0) continue;
            // Released once out of the list.
            const Ref<IServiceOrvo> sortant = liste.takeAt(position);
            // Stopping at the first match relies on the one-list rule that Ajouter keeps.
            return true;
        }
    }
    return false;
}

void TServicesApplication::Invoquer(TypeGenreService genre) {
    for (const TypePriorite priorite : kPriorites) {
        // This copy leaves out services added during the pass. Its references keep each service
        // alive while it runs, even once it has been removed.
        const QList<Ref<IServiceOrvo>> services = gTable.Obtenir(&Finaliser).Listes[genre][priorite];
        for (const Ref<IServiceOrvo>& service : services) {
            // Checked against the live list, so a service removed by an earlier one in the same
            // pass is skipped.
            if (Position(gTable.Obtenir(&Finaliser).Listes[genre][priorite], service.get()) < 0) continue;
            if (service->GetServiceActif()) service->Invoquer();
        }
    }
}

void TServicesApplication::Arreter() {
    // The switch-offs fire events; the copy fixes the set even if handlers change the table.
    const TTableServices table = gTable.Obtenir(&Finaliser);
    for (const auto& listes : table.Listes)
        for (const auto& services : listes)
            for (const Ref<IServiceOrvo>& service : services) service->SetServiceActif(false);
}

QList<Ref<IServiceOrvo>> TServicesApplication::Services(TypeGenreService genre, TypePriorite priorite) {
    // Returned by value: the caller gets a snapshot it may keep.
    return gTable.Obtenir(&Finaliser).Listes[genre][priorite];
}
