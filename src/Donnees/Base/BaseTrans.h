#pragma once
// What the network database offers the record-table base it keeps: the
// partner through which the base's transactions run.

#include "Plateforme/Rtl/Interface.h"
#include "Plateforme/Rtl/Objet.h"

#include <QString>

#include <vector>

// Extra data kept with a network-database transaction, told how the
// transaction ended once its tables are.
class TInfosTransactionSupplementaire : public TObject {
    ORVO_CLASSE(TInfosTransactionSupplementaire, TObject)

public:
    explicit TInfosTransactionSupplementaire(const QString& nom) : FNom(nom) {}
    const QString& Nom() const { return FNom; }
    virtual void Rollback() = 0;
    virtual void Commit() {}

private:
    QString FNom;
};

// A transaction of a network database: it spans every table of its
// record-table base and nests through its parent. The base's current
// transaction is always the innermost open one.
struct ITransactionBase : virtual IInterface {
    ORVO_GUID("{5E0F8B7C-4A2D-4C1B-9B8E-3D6A2F1C7E40}")
    // 0 for an outermost transaction.
    virtual qint32 Niveau() = 0;
    // Roll back, or commit, and end. Ending one that is not the innermost
    // open transaction rolls back the inner ones and this one, then raises
    // "GestionOubliFinTransaction"; so does ending it twice. Committing the
    // outermost level of a simulation rolls it back.
    virtual void Annuler() = 0;
    virtual void Valider() = 0;
    // On the same base; a simulation only when this one is.
    virtual Ref<ITransactionBase> CommencerSousTransaction() = 0;
    // Appended in order; the transaction owns them.
    virtual void AjouterInfos(std::vector<Possede<TInfosTransactionSupplementaire>> infos) = 0;
    // The first of that exact name, or null.
    virtual TInfosTransactionSupplementaire* ChercherInfos(const QString& nom) = 0;
    virtual Ref<ITransactionBase> Parente() = 0;
    virtual bool EnSimulation() = 0;
};

struct IBaseTrans : virtual IInterface {
    ORVO_GUID("{12C7EE41-6AF1-4B83-9EF8-69E560D0F7FF}")
    // Begins a transaction inside the current one, if any; a child of a
    // simulation is a simulation.
    virtual Ref<ITransactionBase> CommencerTransaction(bool simulation) = 0;
    // The innermost open transaction, or null.
    virtual Ref<ITransactionBase> TransactionCourante() = 0;
    // Only for the transactions themselves, as they begin and end.
    virtual void SetTransactionCourante(const Ref<ITransactionBase>& transaction) = 0;
    // True while the current changes are a simulation: nothing is published.
    virtual bool EnSimulation() = 0;
};
