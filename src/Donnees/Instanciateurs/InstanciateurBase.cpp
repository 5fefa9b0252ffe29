/*
 * Keeps the single published network base of an instantiator. Each publish or unpublish gives the
 * publication party a serialisation context for the base, and its proxies when asked, or takes
 * them back. The base's open and close events drive this.
 */
#include "Donnees/Instanciateurs/InstanciateurBase.h"

#include "Donnees/NetBase/ContexteSerialisationNetBase.h"

#include "Plateforme/Rtl/Exceptions.h"

TCustomInstanciateurBase::TCustomInstanciateurBase(bool enregistrerProxies)
    : TObjetInterfacable(true), FEnregistrerProxies(enregistrerProxies) {}

bool TCustomInstanciateurBase::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IPersonnalisationNetBase, IInstanciateurBase>(this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

TNetBase& TCustomInstanciateurBase::GetBasePubliee() {
    if (!FBasePubliee) throw Exception(InstanciateurBase_RS_AucuneBasePubliee.Texte());
    return *FBasePubliee;
}

void TCustomInstanciateurBase::SetBasePubliee(TNetBase* base) {
    if (base == FBasePubliee) return;
    // Going straight from one base to another raises and leaves the first published; unpublish it
    // first.
    if (FBasePubliee && base) throw Exception(InstanciateurBase_RS_DeuxBasesPubliees.Texte());
    // With no party, only the published pointer changes.
    if (const Ref<IInterlocuteur> interlocuteur = InterlocuteurPublication()) {
        if (base) {
            if (FEnregistrerProxies) interlocuteur->AjouterProxies(base->ProxiesPropres());
            interlocuteur->SetCommuniquant(CreerRef<TContexteSerialisationNetBase>(*base));
        } else {
            // The proxies are removed from the base still held in FBasePubliee, which is only
            // cleared below.
            if (FEnregistrerProxies) interlocuteur->SupprimerProxies(FBasePubliee->ProxiesPropres());
            interlocuteur->SetCommuniquant(nullptr);
        }
    }
    FBasePubliee = base;
}

void TCustomInstanciateurBase::SurOuvertureBase(TNetBase& base) {
    // Copies are never published.
    if (!base.Copie()) SetBasePubliee(&base);
}

void TCustomInstanciateurBase::SurFermetureBase(TNetBase& base) {
    if (&base == FBasePubliee) SetBasePubliee(nullptr);
}
