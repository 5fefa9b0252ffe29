#include "Objets/Noyau/ObjetInterfacable.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <QtGlobal>
#include <exception>

namespace {

void SignalerEchecNettoyage(const TObject& objet, const QString& message) {
    qWarning("%s : nettoyage avant destruction en échec : %s", qUtf8Printable(objet.ClassName()),
             qUtf8Printable(message));
}

}  // namespace

TObjetInterfacable::TObjetInterfacable(bool libererAZero) : FLibererAZero(libererAZero) {}

TObjetInterfacable::TObjetInterfacable(IInterface* conteneur, bool libererAZero)
    : FConteneur(conteneur), FLibererAZero(libererAZero) {}

TObjetInterfacable::~TObjetInterfacable() {
    // Destruction is deferred to the last release, so no reference can remain.
    Q_ASSERT_X(FRefCount == 0, "~TObjetInterfacable", "objet détruit avec des références");
    FConteneur = nullptr;
}

bool TObjetInterfacable::ChercherInterface(const TGUID& iid, void** obj) {
    *obj = nullptr;
    return ChercherParmi<IInterface, IAvecConteneur>(this, iid, obj);
}

HRESULT TObjetInterfacable::QueryInterface(const TGUID& iid, void** obj) {
    if (FConteneur) return FConteneur->QueryInterface(iid, obj);
    return ChercherInterface(iid, obj) ? S_OK : E_NOINTERFACE;
}

qint32 TObjetInterfacable::AddRef() {
    if (FConteneur) return FConteneur->AddRef();
    return ++FRefCount;
}

qint32 TObjetInterfacable::Release() {
    const bool liberable = !FDestruction && !FExtension && ((FLibererAZero && FConstruit) || FLiberationDemandee);
    // The forwarded release may free the container and, with it, this
    // object (an extension, or a part its container frees): decided before,
    // nothing here is touched after it unless this object may free itself.
    const qint32 resultat = FConteneur ? FConteneur->Release() : --FRefCount;
    if (resultat == 0 && liberable) Detruire();
    return resultat;
}

bool TObjetInterfacable::SetConteneur(IInterface* conteneur) {
    if (FConteneur) return false;
    FConteneur = conteneur;
    // The references counted so far now count on the container.
    for (; FRefCount > 0; --FRefCount) conteneur->AddRef();
    return true;
}

void TObjetInterfacable::Free() {
    if (FDestruction) return;
    if (FRefCount > 0 || (FExtension && FConteneur))
        FLiberationDemandee = true;  // the last release, or for an extension its container, destroys it
    else
        Detruire();
}

void TObjetInterfacable::Detruire() {
    CommencerDestruction();
    // A destruction cannot fail: the object goes whatever its clean-up raised.
    try {
        AvantDestruction();
    } catch (const Exception& e) {
        SignalerEchecNettoyage(*this, e.Message());
    } catch (const std::exception& e) {
        SignalerEchecNettoyage(*this, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        SignalerEchecNettoyage(*this, QStringLiteral("exception inconnue"));
    }
    delete this;
}
