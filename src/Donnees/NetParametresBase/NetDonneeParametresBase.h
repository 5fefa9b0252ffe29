#pragma once
// The datum "PARAMBASE" of a network base: it holds the base's parameter
// sets and applies their modification commands. Its own section is empty:
// the sets travel in the parameters section of the base file. Every
// transaction begun on its base gets a TInfosRollbackParametresBase.

#include "Donnees/NetParametresBase/NetParametresBase.h"

class TNetDonneeParametresBase : public TCustomNetDonnee {
    ORVO_CLASSE(TNetDonneeParametresBase, TCustomNetDonnee)

public:
    // Named kNomNetDonneeParametresBase; the base is borrowed.
    TNetDonneeParametresBase(TObject* base, const TypeVersion& version)
        : TCustomNetDonnee(base, version, kNomNetDonneeParametresBase) {}

    TDictionnaireNetParametresBase& Parametres() { return FParametres; }

    Possede<TInfosTransactionSupplementaire> CreerInfosTransaction() override;
    // The command must be a TCommandeModificationParametreBase (else
    // EInvalidCast); its set, when known and holding a parameter set, applies
    // its operation and parameters. No result.
    Ref<IResultat> AppliquerCommande(TCommandeModification& commande) override;

protected:
    void LireEntete(IFormatter*, Ref<IResultat>&) override {}
    void LireContenu(IFormatter*, Ref<IResultat>&) override {}
    void EcrireEntete(IFormatter*, Ref<IResultat>&) override {}
    void EcrireContenu(IFormatter*, Ref<IResultat>&) override {}

private:
    TDictionnaireNetParametresBase FParametres;
};
