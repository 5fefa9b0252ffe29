/*
 * Implements the three execution behaviours as singletons, and the helper that lets the
 * synchronous and asynchronous ones hand an order to its party. TOrdreReseau::Executer picks a
 * behaviour and calls its Executer. The local one calls back into the order's ExecuterLocalement,
 * while the other two query the party for their interface and call its method through a member
 * pointer. Each failure path returns an error result built from the resource strings instead of
 * raising.
 */
#include "Donnees/Ordres/ComportementsCS.h"

#include "Donnees/Ordres/InterfaceInterlocuteur.h"
#include "Donnees/Ordres/OrdreReseau.h"

#include "Plateforme/Rtl/Format.h"

namespace {

// The order handed to the party's interface I, through its operation `envoyer`.
template <class I>
Ref<IResultat> ConfierAInterlocuteur(const TComportementCS& comportement, TOrdreReseau& ordre,
                                     IInterlocuteur* interlocuteur, qint32 autorisationsSpeciales,
                                     Ref<IResultat> (I::*envoyer)(TOrdreReseau&, qint32)) {
    // A null party yields the closed-connection error before any interface query.
    if (!interlocuteur) return CreerRef<TErreur>(ComportementCS_RS_ConnexionClose.Texte());
    if (const Ref<I> capacite = Supports<I>(interlocuteur))
        return (capacite.get()->*envoyer)(ordre, autorisationsSpeciales);
    const QString nom = comportement.ClassName();
    // The capability is looked up only on the party, so an order that offers the interface itself
    // gets its own message, and the order's method is not called.
    if (Supports<I>(static_cast<IInterface*>(&ordre)))
        return CreerRef<TErreur>(Format(ComportementCS_RS_ImplementeParOrdre_S.Texte(), {nom}));
    return CreerRef<TErreur>(Format(ComportementCS_RS_NonImplemente_S.Texte(), {nom}));
}

}  // namespace

bool TComportementCS::ChercherInterface(const TGUID& iid, void** obj) {
    // Answers IComportementCS from this object first, then defers to the base for every other
    // interface.
    return ChercherParmi<IComportementCS>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

// The party and the authorisations are ignored, because treating in place needs neither.
Ref<IResultat> TComportementLocal::Executer(TOrdreReseau& ordre, IInterlocuteur*, qint32) {
    return ordre.ExecuterLocalement();
}

TComportementLocal* TComportementLocal::Instance() {
    // This function-local static is built on the first call and shared by every caller.
    static TComportementLocal instance;
    return &instance;
}

Ref<IResultat> TComportementSynchrone::Executer(TOrdreReseau& ordre, IInterlocuteur* interlocuteur,
                                                qint32 autorisationsSpeciales) {
    return ConfierAInterlocuteur<IComportementSynchrone>(*this, ordre, interlocuteur, autorisationsSpeciales,
                                                         &IComportementSynchrone::ExecuterSynchrone);
}

TComportementSynchrone* TComportementSynchrone::Instance() {
    // The single instance matters: TOrdreReseau::Executer recognises the synchronous behaviour by
    // comparing a pointer with this one.
    static TComportementSynchrone instance;
    return &instance;
}

Ref<IResultat> TComportementAsynchrone::Executer(TOrdreReseau& ordre, IInterlocuteur* interlocuteur,
                                                 qint32 autorisationsSpeciales) {
    return ConfierAInterlocuteur<IComportementAsynchrone>(*this, ordre, interlocuteur, autorisationsSpeciales,
                                                          &IComportementAsynchrone::ExecuterAsynchrone);
}

TComportementAsynchrone* TComportementAsynchrone::Instance() {
    static TComportementAsynchrone instance;
    return &instance;
}
