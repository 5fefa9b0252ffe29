/*
 * Gives each transaction a rollback record over this datum's parameter sets, and applies a
 * modification command to the set it names; a name that no set holds is ignored.
 */
#include "Donnees/NetParametresBase/NetDonneeParametresBase.h"

#include "Donnees/NetParametresBase/CommandeModificationParametreBase.h"

Possede<TInfosTransactionSupplementaire> TNetDonneeParametresBase::CreerInfosTransaction() {
    return Possede<TInfosTransactionSupplementaire>(new TInfosRollbackParametresBase(FParametres));
}

Ref<IResultat> TNetDonneeParametresBase::AppliquerCommande(TCommandeModification& commande) {
    auto* modification = dynamic_cast<TCommandeModificationParametreBase*>(&commande);
    // Any other kind of command is refused.
    if (!modification) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    TNetParametresBase* parametres = FParametres.GetParametre(modification->NomParametres());
    if (parametres && parametres->ParametresBase())
        parametres->ParametresBase()->AppliquerModification(modification->Operation(), modification->Parametres());
    return nullptr;
}
