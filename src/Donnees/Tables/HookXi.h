#pragma once
// A hook of a table: it is offered every change before it is made and may
// refuse it, is told of it once made, and takes part in the table's
// transaction levels. Comparison indexes are hooks.

#include "Plateforme/Rtl/Objet.h"

#include <QString>

class TXi_;

class THookXi : public TObject {
    ORVO_CLASSE(THookXi, TObject)

public:
    explicit THookXi(TXi_& table) : FTable(table) {}

    // numero: the number the article is about to get.
    virtual bool AvantCreation(quint32 numero, const void* donnees);
    virtual void ApresCreation(quint32 numero);
    // ancien: the stored record, nouveau: the one about to replace it.
    virtual bool AvantModification(quint32 numero, const void* ancien, const void* nouveau);
    virtual void ApresModification(quint32 numero);
    virtual bool AvantSuppression(quint32 numero, const void* donnees);
    virtual void ApresSuppression(quint32 numero);
    // The table is being emptied.
    virtual void SurVider();
    // A level opens: the hook's saved state (nil when it keeps its own
    // journal), handed back to Commit or Rollback when the level ends and
    // freed by the table.
    virtual Possede<TObject> InitTrans() = 0;
    virtual void Rollback(TObject* etat) = 0;
    virtual void Commit(TObject* etat) = 0;

    // How a refusing hook is named to the user.
    virtual QString ToString() const { return ClassName(); }

    TXi_& Table() const { return FTable; }

private:
    TXi_& FTable;
};
