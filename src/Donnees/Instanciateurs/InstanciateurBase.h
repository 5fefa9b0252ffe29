#pragma once
// Base instantiators: each makes the pair of bases of one kind (a
// record-table base and its network base), answers the network base's
// questions about itself, and publishes at most one base at a time. A
// published base gives the party its data travel through a serialisation
// context that resolves the base's names.

#include "Donnees/NetBase/NetBase.h"
#include "Donnees/Ordres/InterfaceInterlocuteur.h"

#include "Objets/Noyau/ObjetInterfacable.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(InstanciateurBase, AucuneBasePubliee, u"Aucune base n'est publiée")
ORVO_CHAINE_RESSOURCE(InstanciateurBase, DeuxBasesPubliees, u"Impossible de publier deux bases")

struct IInstanciateurBase : virtual IInterface {
    ORVO_GUID("{4B8D2F16-9E3A-4C71-B5D0-7A1C6E8F2B94}")
    // Both for the caller, who frees the network base before the record-table
    // base it borrows. The copy flag becomes the network base's.
    virtual void CreerBases(bool copie, Possede<TBaseXi>& baseXi, Possede<TNetBase>& netBase) = 0;
    // Raises InstanciateurBase_RS_AucuneBasePubliee when none is.
    virtual TNetBase& GetBasePubliee() = 0;
    // Null unpublishes. Publishing the published base again does nothing;
    // publishing another raises InstanciateurBase_RS_DeuxBasesPubliees and
    // keeps the first.
    virtual void SetBasePubliee(TNetBase* base) = 0;
};

class TCustomInstanciateurBase : public TObjetInterfacable,
                                 public virtual IPersonnalisationNetBase,
                                 public virtual IInstanciateurBase {
    ORVO_CLASSE(TCustomInstanciateurBase, TObjetInterfacable)

public:
    // Freed at zero references. With enregistrerProxies, publishing a base
    // also registers its own proxies with the party.
    explicit TCustomInstanciateurBase(bool enregistrerProxies);

    void CreerBases(bool copie, Possede<TBaseXi>& baseXi, Possede<TNetBase>& netBase) override = 0;
    TNetBase& GetBasePubliee() override;
    void SetBasePubliee(TNetBase* base) override;
    TNetBase* BasePubliee() const { return FBasePubliee; }

    void SurReinitialisation(TNetBase& base) override { Q_UNUSED(base); }
    // Publishes the base, unless it is a copy.
    void SurOuvertureBase(TNetBase& base) override;
    // Unpublishes the base when it is the published one.
    void SurFermetureBase(TNetBase& base) override;
    void SurFermeture(TNetBase& base) override { Q_UNUSED(base); }
    Ref<IListeNetFormatterClass> ListeFormatters() override { return nullptr; }
    bool AccepteBase() override { return true; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // The party that receives the published base's context; null when none.
    virtual Ref<IInterlocuteur> InterlocuteurPublication() = 0;

private:
    bool FEnregistrerProxies;
    TNetBase* FBasePubliee = nullptr;  // borrowed: unpublished when it closes
};
