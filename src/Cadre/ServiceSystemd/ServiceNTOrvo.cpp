/*
 * Holds the process's single TServiceNTOrvo, created by the first Instance call, which also
 * registers the finaliser that releases it. The object records whether the command line asked for
 * service mode. While started, it keeps a TSignauxArret whose callback marks the stop in progress
 * and then runs the caller's stop action.
 */
#include "Cadre/ServiceSystemd/ServiceNTOrvo.h"

#include "Cadre/LigneDeCommande/LigneDeCommande.h"
#include "Cadre/ServiceSystemd/SignauxArret.h"

namespace {
std::unique_ptr<TServiceNTOrvo>& Singleton() {
    static std::unique_ptr<TServiceNTOrvo> instance;
    return instance;
}
}  // namespace

TServiceNTOrvo& TServiceNTOrvo::Instance() {
    std::unique_ptr<TServiceNTOrvo>& instance = Singleton();
    if (!instance) {
        instance.reset(new TServiceNTOrvo());
        TClasseFinalisable::Enregistrer(&Finaliser);
    }
    return *instance;
}

// Moving the instance into a local leaves the singleton empty before the object is destroyed at
// the end of the call; a later Instance call makes a new one.
void TServiceNTOrvo::Finaliser() { std::unique_ptr<TServiceNTOrvo> ancien = std::move(Singleton()); }

TServiceNTOrvo::TServiceNTOrvo() { RelireLigneDeCommande(); }

TServiceNTOrvo::~TServiceNTOrvo() = default;

bool TServiceNTOrvo::TrouverSwitch(const QString& nom) {
    return TCmdLine::SwitchParmi(TCmdLine::ParametresPlateforme(), nom);
}

bool TServiceNTOrvo::ServiceDemande(const QStringList& parametres) {
    return TCmdLine::SwitchParmi(parametres, kSwitchService);
}

void TServiceNTOrvo::RelireLigneDeCommande() { FEstLance = ServiceDemande(TCmdLine::ParametresPlateforme()); }

void TServiceNTOrvo::Demarrer(std::function<void()> arreter) {
    // Any previous signal handler is destroyed before the new one is created.
    FSignaux.reset();
    FSignaux = std::make_unique<TSignauxArret>([this, arreter = std::move(arreter)] {
        FArretEnCours = true;
        if (arreter) arreter();
    });
}

void TServiceNTOrvo::Arreter() {
    // FArretEnCours is set here only when launched as a service; the signal handler is dropped in
    // every case.
    if (FEstLance) FArretEnCours = true;
    FSignaux.reset();
}
