#pragma once
// A party as orders and proxies see it: the other end of an exchange (the
// data server seen by a client, a client seen by a server). Its kind goes
// with each of its orders as the party's identifier; its default behaviour
// executes the orders given none; its proxy lists carry the calls of the
// remote services, by the lists' network identifiers.

#include "Donnees/Ordres/ComportementsCS.h"
#include "Donnees/Proxies/ListeProxies.h"
#include "Objets/Serialisation/Formatter.h"

struct IInterlocuteur : virtual IInterface {
    ORVO_GUID("{C9C09F2B-DEB1-4224-B008-D7852952F4A4}")
    // The party's communicating object: the context that formatters carry
    // while they write or read what is exchanged with the party (not the
    // network sender, which IInterlocuteurReseau gives). Nil until set.
    virtual Ref<IContexteSerialisation> GetCommuniquant() = 0;
    virtual void SetCommuniquant(const Ref<IContexteSerialisation>& communiquant) = 0;
    // The party's own proxy list, which it owns; nil when it has none.
    virtual TListeProxiesServicesInvocables* GetProxiesPropres() = 0;
    virtual qint32 GetGenre() = 0;
    virtual TComportementCS* GetComportement() = 0;
    virtual void SetComportement(TComportementCS* comportement) = 0;
    // The null GUID gives the party's own list (nil when none); another
    // GUID the list registered under it, or raises
    // Interlocuteur_RS_ListeProxiesIntrouvable_S.
    virtual TListeProxiesServicesInvocables* ChercherProxies(const TGUID& identifiantReseau) = 0;
    // Registers the list under its network identifier; a list registered
    // under it already raises EListError. The party does not own the list:
    // its owner removes it before freeing it. Nil is ignored by both.
    virtual void AjouterProxies(TListeProxiesServicesInvocables* proxies) = 0;
    virtual void SupprimerProxies(TListeProxiesServicesInvocables* proxies) = 0;
};
