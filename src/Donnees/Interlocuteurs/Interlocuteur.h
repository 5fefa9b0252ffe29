#pragma once
// The base of parties: its kind, its default behaviour, its communicating
// object, its own proxy list (which a descendant may give it) and the proxy
// lists registered on it by network identifier (not owned).

#include "Donnees/Ordres/InterfaceInterlocuteur.h"
#include "Objets/Noyau/ObjetInterfacable.h"

#include "Plateforme/Rtl/ChaineRessource.h"

#include <QHash>

ORVO_CHAINE_RESSOURCE(Interlocuteur, ListeProxiesIntrouvable_S, u"Liste proxies non recensée %s")

class TInterlocuteur : public TObjetInterfacable, public virtual IInterlocuteur {
    ORVO_CLASSE(TInterlocuteur, TObjetInterfacable)

public:
    // Freed at zero references.
    TInterlocuteur(qint32 genre, TComportementCS* comportement);

    Ref<IContexteSerialisation> GetCommuniquant() override { return FCommuniquant; }
    void SetCommuniquant(const Ref<IContexteSerialisation>& communiquant) override { FCommuniquant = communiquant; }
    TListeProxiesServicesInvocables* GetProxiesPropres() override { return FProxiesPropres.get(); }
    qint32 GetGenre() override { return FGenre; }
    TComportementCS* GetComportement() override { return FComportement; }
    void SetComportement(TComportementCS* comportement) override { FComportement = comportement; }
    TListeProxiesServicesInvocables* ChercherProxies(const TGUID& identifiantReseau) override;
    void AjouterProxies(TListeProxiesServicesInvocables* proxies) override;
    void SupprimerProxies(TListeProxiesServicesInvocables* proxies) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // Replaces the own list (the previous one is freed).
    void SetProxiesPropres(Possede<TListeProxiesServicesInvocables> proxies) { FProxiesPropres = std::move(proxies); }

private:
    Ref<IContexteSerialisation> FCommuniquant;
    qint32 FGenre;
    TComportementCS* FComportement;
    Possede<TListeProxiesServicesInvocables> FProxiesPropres;
    QHash<TGUID, TListeProxiesServicesInvocables*> FProxiesParIdentifiant;
};
