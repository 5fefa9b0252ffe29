#include "Relais/Verrouillage/VerrouillageAdmin.h"

#include <array>
#include <utility>

namespace {

// The delays the menu offers, in seconds, ascending.
const std::array<std::pair<quint32, const char16_t*>, 6> kDelaisMenu{{
    {180, u"3 min"},
    {300, u"5 min"},
    {600, u"10 min"},
    {1200, u"20 min"},
    {1800, u"30 min"},
    {3600, u"60 min"},
}};

}  // namespace

TVerrouillageAdmin::TVerrouillageAdmin(bool libererAZero, bool surveillance,
                                       Ref<IPersistanceParametresApplicatif> parametres,
                                       TMulticastEventsManager& evenements, IFabriqueMinuteurs& minuteurs,
                                       TControleurActiviteUtilisateur::TApplicationActive applicationActive)
    : TObjetInterfacable(libererAZero), FEvenements(evenements) {
    if (!surveillance) return;
    FControleur = CreerRef<TControleurActiviteUtilisateurVerrouillageIU>(std::move(parametres), 0, evenements,
                                                                         minuteurs, std::move(applicationActive));
    FEvenements.Event<TNotificationVerrouillageIU>().Add(Methode(this, &TVerrouillageAdmin::SurVerrouillageIU));
    // Watching from now: waiting for the main window to be shown might
    // never arm it.
    FControleur->Demarrer();
}

TVerrouillageAdmin::~TVerrouillageAdmin() {
    if (FControleur)
        FEvenements.Event<TNotificationVerrouillageIU>().Remove(Methode(this, &TVerrouillageAdmin::SurVerrouillageIU));
}

bool TVerrouillageAdmin::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IVerrouillageAdministrationAuthentification>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

void TVerrouillageAdmin::SetVerrouille(bool verrouille) {
    if (verrouille == FVerrouille) return;
    FVerrouille = verrouille;
    const auto notifier = [this] { FEvenements.Event<TNotificationChangementVerrouillageIU>().Invoquer(); };
    try {
        if (FControleur) {
            if (verrouille)
                FControleur->Arreter();
            else
                FControleur->Demarrer();
        }
    } catch (...) {
        notifier();
        throw;
    }
    notifier();
}

void TVerrouillageAdmin::SetDelai(quint32 secondes) {
    if (!FControleur) return;
    FControleur->SetDelai(secondes);
    // A closed lock stays unwatched until it opens.
    if (!FVerrouille) FControleur->Demarrer();
}

void TVerrouillageAdmin::SetSurveillanceActive(bool active) {
    if (!FControleur) return;
    if (active && !FVerrouille)
        FControleur->Demarrer();
    else if (!active)
        FControleur->Arreter();
}

QList<TypeEntreeMenuDelai> TVerrouillageAdmin::EntreesMenuDelais() {
    QList<TypeEntreeMenuDelai> entrees;
    if (!FControleur) return entrees;
    const quint32 courant = FControleur->GetDelai();
    for (const auto& [delai, libelle] : kDelaisMenu)
        entrees.append({delai, QString::fromUtf16(libelle), delai == courant});
    return entrees;
}

void TVerrouillageAdmin::ChoisirDelai(quint32 secondes) {
    if (FControleur && secondes != FControleur->GetDelai()) SetDelai(secondes);
}

TypeAspectBoutonVerrou TVerrouillageAdmin::AspectBoutonVerrou() {
    if (FVerrouille)
        return {QStringLiteral("VerrouillerApplicationDeverrouiller"),
                QStringLiteral("Déverrouiller l'accès à l'application")};
    return {QStringLiteral("VerrouillerApplication"), QStringLiteral("Verrouiller l'accès à l'application")};
}
