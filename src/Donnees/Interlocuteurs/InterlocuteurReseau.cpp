/*
 * Sends orders for a network party. Both behaviours funnel into Envoyer, which takes the party's
 * sender, asks the subclass for the destination, then calls that sender's synchronous or
 * asynchronous send on the party's transport.
 */
#include "Donnees/Interlocuteurs/InterlocuteurReseau.h"

bool TInterlocuteurReseau::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IInterlocuteurReseau, IComportementSynchrone, IComportementAsynchrone>(this, iid, obj) ||
           TInterlocuteur::ChercherInterface(iid, obj);
}

bool TInterlocuteurReseau::ConnexionActive() {
    const Ref<ICommuniquantReseau> communiquant = GetCommuniquantReseau();
    if (!communiquant) return false;
    // The check follows the party's transport: a UDP party counts as active only while the
    // sender's UDP link is up, whatever TCP does.
    return FTransport == TypeTransport::Udp ? communiquant->UdpActif() : communiquant->TcpActif();
}

bool TInterlocuteurReseau::GetModeExclusifCommuniquant() {
    const Ref<ICommuniquantReseau> communiquant = GetCommuniquantReseau();
    return communiquant && communiquant->ModeExclusifTcp();
}

Ref<IResultat> TInterlocuteurReseau::Envoyer(TOrdreReseau& ordre, qint32 autorisationsSpeciales, bool synchrone) {
    const Ref<ICommuniquantReseau> communiquant = GetCommuniquantReseau();
    // The send requires TCP whatever the party's transport, so a UDP party whose sender has TCP
    // down also gets the closed-connection error.
    if (!communiquant || !communiquant->TcpActif()) return CreerRef<TErreur>(ComportementCS_RS_ConnexionClose.Texte());
    // The destination is computed only once the sender is known to be up, and the special
    // authorisations pass to the sender unchanged.
    const TypeInfosEchange destination = InfosEchange(autorisationsSpeciales);
    if (synchrone)
        return communiquant->EnvoyerOrdreReseauSynchrone(FTransport, destination, ordre, autorisationsSpeciales);
    return communiquant->EnvoyerOrdreReseauAsynchrone(FTransport, destination, ordre, autorisationsSpeciales);
}

Ref<IResultat> TInterlocuteurReseau::ExecuterSynchrone(TOrdreReseau& ordre, qint32 autorisationsSpeciales) {
    return Envoyer(ordre, autorisationsSpeciales, true);
}

Ref<IResultat> TInterlocuteurReseau::ExecuterAsynchrone(TOrdreReseau& ordre, qint32 autorisationsSpeciales) {
    return Envoyer(ordre, autorisationsSpeciales, false);
}
