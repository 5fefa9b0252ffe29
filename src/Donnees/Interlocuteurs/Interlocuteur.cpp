/*
 * Implements the base party's interface lookup and its table of proxy lists by network identifier.
 * A null identifier answers with the own list, and any other identifier must have been added
 * beforehand.
 */
#include "Donnees/Interlocuteurs/Interlocuteur.h"

#include "Plateforme/Rtl/Format.h"

TInterlocuteur::TInterlocuteur(qint32 genre, TComportementCS* comportement)
    : TObjetInterfacable(true), FGenre(genre), FComportement(comportement) {}

bool TInterlocuteur::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IInterlocuteur>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

TListeProxiesServicesInvocables* TInterlocuteur::ChercherProxies(const TGUID& identifiantReseau) {
    // A null identifier selects the own list, which is nil when none was given.
    if (identifiantReseau.EstNul()) return GetProxiesPropres();
    TListeProxiesServicesInvocables* proxies = FProxiesParIdentifiant.value(identifiantReseau);
    if (!proxies)
        throw Exception(Format(Interlocuteur_RS_ListeProxiesIntrouvable_S.Texte(), {identifiantReseau.ToString()}));
    return proxies;
}

void TInterlocuteur::AjouterProxies(TListeProxiesServicesInvocables* proxies) {
    // A nil list is ignored. A second list under the same identifier raises instead of replacing
    // the first.
    if (!proxies) return;
    if (FProxiesParIdentifiant.contains(proxies->IdentifiantReseau()))
        throw EListError(MessagesRtl::DoublonsNonAutorises());
    FProxiesParIdentifiant.insert(proxies->IdentifiantReseau(), proxies);
}

void TInterlocuteur::SupprimerProxies(TListeProxiesServicesInvocables* proxies) {
    // Removal goes by the list's identifier, so any list registered under that identifier is
    // dropped.
    if (proxies) FProxiesParIdentifiant.remove(proxies->IdentifiantReseau());
}
