/*
 * Implements the cooperative service. Invoquer refuses re-entry, cleans the storage, runs the
 * subclass's Executer and reports an error through a process-wide event. SetServiceActif fires its
 * event only on a real change. TServiceInterfaces keeps its interfaces in the list its storage
 * hands out, and falls back to a shared TStockageInterfaces when given no storage.
 */
#include "Objets/Services/ServiceOrvo.h"

#include "Objets/Services/EvenementsServices.h"

TServiceOrvo::TServiceOrvo(const QString& nom, Possede<TStockageDonnees> stockage)
    : TObjetInterfacable(false), FNom(nom), FStockage(std::move(stockage)) {}

bool TServiceOrvo::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IServiceOrvo>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

void TServiceOrvo::SetServiceActif(bool actif) {
    // Setting the same value again fires nothing, so switching off twice (a run-once Invoquer,
    // then AvantDestruction) sends one event.
    if (actif == FServiceActif) return;
    FServiceActif = actif;
    TEvenementsServices::Tirer<TActivationServiceEvent>(static_cast<IServiceOrvo*>(this));
}

Ref<IErreur> TServiceOrvo::Invoquer() {
    // Re-entry from Executer returns nil without cleaning, running or switching the service off.
    if (FEnCours) return {};
    // Whatever the work does, its owner's Free included, the service stays
    // whole until this call returns.
    const Ref<IServiceOrvo> garde(this);
    // The destructor clears FEnCours both on a normal exit and when Executer throws, which is what
    // lets the next Invoquer run after an exception.
    struct TEnCours {
        bool& Drapeau;
        explicit TEnCours(bool& drapeau) : Drapeau(drapeau) { Drapeau = true; }
        ~TEnCours() { Drapeau = false; }
    };
    Ref<IErreur> erreur;
    {
        const TEnCours enCours(FEnCours);
        if (FStockage) FStockage->Nettoyer();
        erreur = Executer();
        if (erreur) TEvenementsServices::Tirer<TErreurServiceEvent>(static_cast<IServiceOrvo*>(this), erreur.get());
    }
    // This sits outside the guarded block, so the switch-off comes after FEnCours is cleared. A
    // throw from Executer skips it, and the service stays active.
    if (FInvoquerUneSeuleFois) SetServiceActif(false);
    return erreur;
}

void TServiceOrvo::AvantDestruction() {
    // Switching off before the base teardown fires the activation event while the service is still
    // whole; it does nothing when the service is already inactive.
    SetServiceActif(false);
    TObjetInterfacable::AvantDestruction();
}

TServiceInterfaces::TServiceInterfaces(const QString& nom, Possede<TStockageDonnees> stockage)
    : TServiceOrvo(nom, stockage ? std::move(stockage) : Possede<TStockageDonnees>(Creer<TStockageInterfaces>())) {}

bool TServiceInterfaces::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IServiceInterfaces>(this, iid, obj) || TServiceOrvo::ChercherInterface(iid, obj);
}

TListeInterfaces& TServiceInterfaces::Interfaces() {
    // Throws EInvalidCast when the storage hands out anything other than a TListeInterfaces.
    auto* liste = dynamic_cast<TListeInterfaces*>(Stockage()->GetDonnees());
    if (!liste) throw EInvalidCast(MessagesRtl::InterfaceNonSupportee());
    return *liste;
}

bool TServiceInterfaces::Ajouter(IInterface* interface) { return Interfaces().Ajouter(interface); }

bool TServiceInterfaces::Enlever(IInterface* interface) { return Interfaces().Enlever(interface); }
