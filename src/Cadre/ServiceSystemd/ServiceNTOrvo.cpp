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

void TServiceNTOrvo::Finaliser() { std::unique_ptr<TServiceNTOrvo> ancien = std::move(Singleton()); }

TServiceNTOrvo::TServiceNTOrvo() { RelireLigneDeCommande(); }

TServiceNTOrvo::~TServiceNTOrvo() = default;

bool TServiceNTOrvo::TrouverSwitch(const QString& nom) {
    const qint32 nombre = TCmdLine::ParamCount();
    for (qint32 i = 1; i <= nombre; ++i) {
        const QString parametre = TCmdLine::ParamStr(i);
        if (parametre.size() == nom.size() + 1 && (parametre[0] == u'-' || parametre[0] == u'/') &&
            QStringView(parametre).mid(1).compare(nom, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TServiceNTOrvo::RelireLigneDeCommande() { FEstLance = TrouverSwitch(QStringLiteral("svc")); }

void TServiceNTOrvo::Demarrer(std::function<void()> arreter) {
    FSignaux.reset();
    FSignaux = std::make_unique<TSignauxArret>([this, arreter = std::move(arreter)] {
        FArretEnCours = true;
        if (arreter) arreter();
    });
}

void TServiceNTOrvo::Arreter() {
    if (FEstLance) FArretEnCours = true;
    FSignaux.reset();
}
