#pragma once
// The invoker that carries the calls of remote services to a party: each
// call is a TOrdreInvocationService sent and awaited, under the invoker's
// network identifier, with the annexed bytes its context provider gives and
// the special authorisations of the method OR-ed with its rights complement.
// A send that fails (the link down) raises its error: a call never looks
// answered when it was not.

#include "Donnees/Ordres/InterfaceInterlocuteur.h"
#include "Donnees/Proxies/InvocateurService.h"
#include "Objets/Noyau/ObjetInterfacable.h"

class TNetInvocateurService : public TObjetInterfacable, public virtual IInvocateurService {
    ORVO_CLASSE(TNetInvocateurService, TObjetInterfacable)

public:
    // Freed at zero references. The party is counted unless `compte` is
    // false: a party's own list holds its invoker, and the party outlives it.
    TNetInvocateurService(IInterlocuteur* interlocuteur, const TGUID& identifiantReseau, qint32 typeDeClient,
                          bool compte = true);

    QByteArray Invoquer(const TGUID& service, qint32 numeroMethode, const QByteArray& arguments,
                        qint32 droits) override;
    qint32 GetTypeDeClient() override { return FTypeDeClient; }
    qint32 GetComplementDroits() override { return FComplementDroits; }
    void SetComplementDroits(qint32 complement) override { FComplementDroits = complement; }
    Ref<IContexteSerialisation> GetCommuniquant() override;
    Ref<IGestionDonneesAnnexes> GetFournisseurContexte() override { return FFournisseurContexte; }
    void SetFournisseurContexte(const Ref<IGestionDonneesAnnexes>& fournisseur) override {
        FFournisseurContexte = fournisseur;
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    Ref<IInterlocuteur> FInterlocuteurCompte;
    IInterlocuteur* FInterlocuteur;
    TGUID FIdentifiantReseau;
    qint32 FTypeDeClient;
    qint32 FComplementDroits = 0;
    Ref<IGestionDonneesAnnexes> FFournisseurContexte;
};

Ref<IInvocateurService> CreerInvocateurService(const Ref<IInterlocuteur>& interlocuteur,
                                               const TGUID& identifiantReseau, qint32 typeDeClient);
// Under the null identifier: the peer's own list for this party.
Ref<IInvocateurService> CreerInvocateurService(const Ref<IInterlocuteur>& interlocuteur, qint32 typeDeClient);
// The same for the party's own list, which the party owns: the party is
// not counted.
Ref<IInvocateurService> CreerInvocateurServicePropre(IInterlocuteur& interlocuteur, qint32 typeDeClient);
