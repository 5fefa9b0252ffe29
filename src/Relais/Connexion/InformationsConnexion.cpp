#include "Relais/Connexion/InformationsConnexion.h"

namespace {
constexpr double kMsParMinute = 60000.0;
}

TInformationsConnexion::TInformationsConnexion(const IHorloge& horloge) : TObjetInterfacable(true), FHorloge(horloge) {}

void TInformationsConnexion::SetReconnexionAutomatique(bool active) {
    FReconnexionAutomatique = active;
    if (!active) return;
    FMiseEnServiceAutomatique = true;
    FDebutReconnexion = FHorloge.Monotone();
    FDerniereTentative = FDebutReconnexion;
    FTentativeNotee = false;
}

void TInformationsConnexion::NoterTentative() {
    if (!FReconnexionAutomatique) return;
    FDerniereTentative = FHorloge.Monotone();
    FTentativeNotee = true;
}

bool TInformationsConnexion::ReconnexionPossible(bool doublement, double ecartMinimum, double dureeMaximum) {
    if (!FReconnexionAutomatique) return false;
    const qint64 maintenant = FHorloge.Monotone();
    if (dureeMaximum > 0 && double(maintenant - FDebutReconnexion) / kMsParMinute > dureeMaximum) {
        SetReconnexionAutomatique(false);
        return false;
    }
    const double depuisTentative = double(maintenant - FDerniereTentative) / kMsParMinute;
    const double avantTentative = double(FDerniereTentative - FDebutReconnexion) / kMsParMinute;
    // Once an attempt is noted, the minimum gap holds in both modes: an
    // attempt made at once after the switch (no time elapsed before it) would
    // otherwise let the next ones follow back to back.
    if (FTentativeNotee) {
        if (ecartMinimum > 0 && depuisTentative < ecartMinimum) return false;
        if (doublement && depuisTentative < avantTentative) return false;
    }
    return true;
}
