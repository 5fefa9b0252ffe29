#pragma once
// The hook through which a client-server table refuses an article whose
// references designate no article: at creation, and at a modification that
// changes a reference. A reference left dangling by an unchecked deletion
// does not block changes of the article's other fields.

#include "Donnees/Tables/HookXi.h"

class TXiClientServeur_;
class TReferencement;

class THookReferencements : public THookXi {
    ORVO_CLASSE(THookReferencements, THookXi)

public:
    explicit THookReferencements(TXiClientServeur_& table);

    bool AvantCreation(quint32 numero, const void* donnees) override;
    bool AvantModification(quint32 numero, const void* ancien, const void* nouveau) override;
    // Keeps no state.
    Possede<TObject> InitTrans() override { return {}; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
    // The text of the reference that refused the last change.
    QString ToString() const override;

private:
    TXiClientServeur_& FTable;
    const TReferencement* FRefusant = nullptr;
};
