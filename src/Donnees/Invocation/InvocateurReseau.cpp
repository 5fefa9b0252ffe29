/*
 * Sends each service call to the held party as a TOrdreInvocationService run synchronously, and
 * hands back the serialised reply. The party is always reached through the raw pointer; a counted
 * reference to the same party is held beside it only when construction asks for one, which the
 * three factory functions decide. The rights sent are the invoker's complement OR-ed with the
 * call's own.
 */
#include "Donnees/Invocation/InvocateurReseau.h"

#include "Donnees/Invocation/OrdreInvocationService.h"

TNetInvocateurService::TNetInvocateurService(IInterlocuteur* interlocuteur, const TGUID& identifiantReseau,
                                             qint32 typeDeClient, bool compte)
    : TObjetInterfacable(true),
      FInterlocuteurCompte(compte ? interlocuteur : nullptr),
      FInterlocuteur(interlocuteur),
      FIdentifiantReseau(identifiantReseau),
      FTypeDeClient(typeDeClient) {}

bool TNetInvocateurService::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IInvocateurService>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

Ref<IContexteSerialisation> TNetInvocateurService::GetCommuniquant() {
    return FInterlocuteur ? FInterlocuteur->GetCommuniquant() : nullptr;
}

QByteArray TNetInvocateurService::Invoquer(const TGUID& service, qint32 numeroMethode, const QByteArray& arguments,
                                           qint32 droits) {
    // Without a context provider the order carries an empty context.
    const QByteArray contexte = FFournisseurContexte ? FFournisseurContexte->DonneesAnnexes() : QByteArray();
    const Possede<TOrdreInvocationService> ordre(
        Creer<TOrdreInvocationService>(Ref<IInterlocuteur>(FInterlocuteur), FIdentifiantReseau, service, numeroMethode, arguments, contexte));
    // Rights are merged bitwise: a complement of 4 with call rights of 1 sends 5.
    Ref<IResultat> resultat = ordre->Executer(TComportementSynchrone::Instance(), FComplementDroits | droits);
    // An error result is raised before Finaliser and Reponse are reached; a null result goes on to
    // Finaliser as it is.
    if (resultat && resultat->EstErreur()) resultat->Declencher();
    ordre->Finaliser(resultat);
    return ordre->Reponse();
}

Ref<IInvocateurService> CreerInvocateurService(const Ref<IInterlocuteur>& interlocuteur,
                                               const TGUID& identifiantReseau, qint32 typeDeClient) {
    // The factory hands over the raw pointer, and the invoker then takes its own counted reference
    // because compte defaults to true.
    return CreerRef<TNetInvocateurService>(interlocuteur.get(), identifiantReseau, typeDeClient);
}

Ref<IInvocateurService> CreerInvocateurService(const Ref<IInterlocuteur>& interlocuteur, qint32 typeDeClient) {
    return CreerInvocateurService(interlocuteur, TGUID(), typeDeClient);
}

Ref<IInvocateurService> CreerInvocateurServicePropre(IInterlocuteur& interlocuteur, qint32 typeDeClient) {
    return CreerRef<TNetInvocateurService>(&interlocuteur, TGUID(), typeDeClient, false);
}
