#pragma once
// A network base whose changes are made in transactions. A transaction
// collects the modification commands handed to it; the outermost commit
// appends them to the base's journal (its parameters file) and hands them to
// the notifier; a rollback drops them. A simulation is never committed by
// the remote calls, and while one is open nothing is published.

#include "Donnees/Commandes/CommandeModification.h"
#include "Donnees/NetBase/NetBase.h"
#include "Donnees/NetBase/TransactionBaseMemoire.h"

ORVO_CHAINE_RESSOURCE(NetBaseTrans, ErreurEcritureArticle, u"Erreur écriture article mode client/serveur")
ORVO_CHAINE_RESSOURCE(NetBaseTrans, ExceptionInattendue, u"Exception inattendue sur CommitCommandes")
ORVO_CHAINE_RESSOURCE(NetBaseTrans, ReconnexionEnEchec, u"TentativeReconnexion en échec")

using TypeCommandesModification = std::vector<Possede<TCommandeModification>>;

struct ITransactionNetBase : virtual ITransactionBase {
    ORVO_GUID("{9A4C2E71-5D3B-4F8E-A06C-1B7E9F2D4C35}")
    // Appended in order; the transaction owns them until it ends.
    virtual void AjouterCommandes(TypeCommandesModification commandes) = 0;
};

struct INetBaseTrans : virtual IBaseTrans {
    ORVO_GUID("{E2B17F39-8C4A-4D61-9F0B-53A8D6C2E91F}")
    virtual void AjouterTransactionSimulation() = 0;
    // Never below 0.
    virtual void RetirerTransactionSimulation() = 0;
    // Appends the commands to the journal and hands them to the notifier,
    // which then owns them (the list is left empty). Only while commands go
    // to the files, or when forced (then written, not announced). A journal
    // that cannot take them stops the server, after one more try when asked,
    // once the journal is opened again.
    virtual void CommitCommandes(TypeCommandesModification& commandes, bool reessayer, bool forcer) = 0;
};

class TNetTransaction : public TTransactionBaseMemoire, public virtual ITransactionNetBase {
    ORVO_CLASSE(TNetTransaction, TTransactionBaseMemoire)

public:
    TNetTransaction(INetBaseTrans& base, TBaseXi* baseXi, bool simulation);

    void AjouterCommandes(TypeCommandesModification commandes) override;
    qint32 NombreCommandes() const { return qint32(FCommandes.size()); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
    // Then the commands go to the parent, or, outermost, to the base.
    void ValiderTransaction() override;
    // Then the commands are dropped.
    void AnnulerTransaction() override;
    void TerminerTransaction() override;

private:
    INetBaseTrans& FBaseNet;
    TypeCommandesModification FCommandes;
};

class TNetBaseTrans : public TNetBase, public virtual INetBaseTrans {
    ORVO_CLASSE(TNetBaseTrans, TNetBase)

public:
    TNetBaseTrans(bool copie, TBaseXi* baseXi, TypeEnsembleEtatsNetBase etat, TFabriqueFichier fabrique,
                  Ref<IPersonnalisationNetBase> personnalisation = nullptr,
                  TMulticastEventsManager* proprietaire = nullptr);

    Ref<ITransactionBase> CommencerTransaction(bool simulation) override;
    Ref<ITransactionBase> TransactionCourante() override { return FTransactionCourante; }
    void SetTransactionCourante(const Ref<ITransactionBase>& transaction) override;
    // A copy, or inside a simulation.
    bool EnSimulation() override;
    bool EnTransaction() override { return bool(FTransactionCourante); }
    // Both bind the proxies again.
    void AjouterTransactionSimulation() override;
    void RetirerTransactionSimulation() override;
    qint32 NombreTransactionsSimulation() const override { return FNbTransactionsSimulation; }
    void CommitCommandes(TypeCommandesModification& commandes, bool reessayer, bool forcer) override;
    // Every transaction still open is rolled back first, innermost first.
    void TerminerTraitementReseau() override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
    void AvantDestruction() override;
    // Unless the base is a copy, the record-table base begins its
    // transactions through this base.
    void SetBaseXi(TBaseXi* baseXi) override;
    // The record-table base's publisher loses its subscribers.
    void PreparerLecture(Ref<IResultat>& resultat) override;

private:
    void AnnulerTransactionsOuvertes();
    // Raises EExceptionEcritureFichier when it cannot be opened again.
    void RouvrirJournal();

    // Set while the transaction is still being made: held as the base interface.
    Ref<ITransactionBase> FTransactionCourante;
    qint32 FNbTransactionsSimulation = 0;
};
