#pragma once
// A transaction of a base in memory: one level over every table of its
// record-table base and its transactional singletons, the extra data that
// end with it, and its place in the base's chain of open transactions.
// Beginning it makes it the base's current transaction; ending it gives the
// base its parent back.

#include "Donnees/Base/SetupBaseXi.h"

#include "Objets/Noyau/ObjetInterfacable.h"

ORVO_CHAINE_RESSOURCE(TransactionBase, OubliFinTransaction, u"GestionOubliFinTransaction")

class TTransactionBaseMemoire : public TObjetInterfacable, public virtual ITransactionBase {
    ORVO_CLASSE(TTransactionBaseMemoire, TObjetInterfacable)

public:
    // Freed at zero references; the base keeps the current one.
    TTransactionBaseMemoire(IBaseTrans& base, TBaseXi* baseXi, bool simulation);

    qint32 Niveau() override { return FNiveau; }
    void Annuler() override { Finir(false); }
    void Valider() override { Finir(true); }
    Ref<ITransactionBase> CommencerSousTransaction() override { return FBase->CommencerTransaction(false); }
    void AjouterInfos(std::vector<Possede<TInfosTransactionSupplementaire>> infos) override;
    TInfosTransactionSupplementaire* ChercherInfos(const QString& nom) override;
    Ref<ITransactionBase> Parente() override { return FParente; }
    bool EnSimulation() override { return FSimulation; }
    bool Terminee() const { return FTerminee; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    IBaseTrans& Base() const { return *FBase; }
    // The record-table level, then each extra datum in order.
    virtual void AnnulerTransaction();
    virtual void ValiderTransaction();
    // The base's current transaction becomes the parent.
    virtual void TerminerTransaction();

private:
    // Ending a transaction that is not the innermost open one rolls back
    // the inner ones and this one, then raises.
    void Finir(bool valider);

    qint32 FNiveau = 0;
    Ref<IBaseTrans> FBase;
    Ref<ITransactionBase> FParente;
    TypeTransactionBaseXi FTransactionXi;
    std::vector<Possede<TInfosTransactionSupplementaire>> FInfos;
    bool FSimulation = false;
    bool FTerminee = false;
};
