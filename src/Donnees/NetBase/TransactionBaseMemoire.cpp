/*
 * Opens a transaction as the base's current one, chained under the transaction it replaces, and
 * ends it by committing or rolling back the record-table level and then every extra datum in
 * order. Ending also hands the base back to the parent. A transaction's level is one more than its
 * parent's, and a parent in simulation puts the child in simulation too. Finir chooses between
 * commit and rollback, and it first rolls back inner transactions when it is called out of order.
 */
#include "Donnees/NetBase/TransactionBaseMemoire.h"

TTransactionBaseMemoire::TTransactionBaseMemoire(IBaseTrans& base, TBaseXi* baseXi, bool simulation)
    : TObjetInterfacable(true), FBase(&base) {
    FParente = base.TransactionCourante();
    base.SetTransactionCourante(Ref<ITransactionBase>(this));
    // With no parent the level stays 0, so the outermost transaction is level 0.
    if (FParente) FNiveau = FParente->Niveau() + 1;
    FSimulation = simulation || (FParente && FParente->EnSimulation());
    if (baseXi) TSetupBaseXi::InitTransaction(*baseXi, FTransactionXi);
}

bool TTransactionBaseMemoire::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<ITransactionBase>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

void TTransactionBaseMemoire::AjouterInfos(std::vector<Possede<TInfosTransactionSupplementaire>> infos) {
    for (auto& info : infos)
        if (info) FInfos.push_back(std::move(info));
}

TInfosTransactionSupplementaire* TTransactionBaseMemoire::ChercherInfos(const QString& nom) {
    for (const auto& info : FInfos)
        if (info->Nom() == nom) return info.get();
    return nullptr;
}

void TTransactionBaseMemoire::Finir(bool valider) {
    // Keeps this object alive while the base is handed its parent, since that step may drop the
    // base's own reference to it.
    const Ref<ITransactionBase> garde(this);
    if (FTerminee) throw Exception(TransactionBase_RS_OubliFinTransaction.Texte());
    // Only the base's innermost open transaction may end normally.
    const bool courante = FBase->TransactionCourante().get() == static_cast<ITransactionBase*>(this);
    // A simulation is never kept: its outermost level always rolls back.
    const bool simulationRacine = FSimulation && !(FParente && FParente->EnSimulation());
    try {
        if (!courante) {
            // Each inner Annuler gives the base its parent, so the current transaction is read
            // again on every turn; e.g. with levels 0, 1 and 2 open and level 0 ended, level 2
            // then level 1 roll back, and the loop stops at 0.
            for (Ref<ITransactionBase> t = FBase->TransactionCourante(); t && t->Niveau() > FNiveau;
                 t = FBase->TransactionCourante())
                t->Annuler();
            AnnulerTransaction();
        } else if (valider && !simulationRacine) {
            ValiderTransaction();
        } else {
            AnnulerTransaction();
        }
    } catch (...) {
        // The base must get its parent back even when a commit or rollback raises.
        TerminerTransaction();
        throw;
    }
    TerminerTransaction();
    // Raised only after the ending, so the base's chain is already restored.
    if (!courante) throw Exception(TransactionBase_RS_OubliFinTransaction.Texte());
}

void TTransactionBaseMemoire::ValiderTransaction() {
    FTransactionXi.Commit();
    for (const auto& info : FInfos) info->Commit();
}

void TTransactionBaseMemoire::AnnulerTransaction() {
    FTransactionXi.Rollback();
    for (const auto& info : FInfos) info->Rollback();
}

void TTransactionBaseMemoire::TerminerTransaction() {
    FTerminee = true;
    // A transaction ended out of turn leaves the chain of the others as it is.
    if (FBase->TransactionCourante().get() == static_cast<ITransactionBase*>(this))
        FBase->SetTransactionCourante(FParente);
}
