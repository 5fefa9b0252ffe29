/*
 * Carries a simulation flag with remote calls on a base and wraps each served call in a
 * transaction. The client side emits the marker while the base's transaction partner is in
 * simulation. The serving side checks the received bytes and begins a transaction through that
 * partner, or, without one, its own TTransactionAppelBaseXi. TerminerAvecResultat then ends that
 * transaction. A handler read from a stream takes its base from the reading context.
 */
#include "Donnees/NetReferences/GestionDonneesAnnexesBaseXi.h"

#include "Donnees/Base/SetupBaseXi.h"

#include "Plateforme/Rtl/Exceptions.h"

// ---- the transaction of a call

TTransactionAppelBaseXi::TTransactionAppelBaseXi(TBaseXi& base, bool simulation)
    : TObjetInterfacable(true), FSimulation(simulation) {
    // One level of every table and singleton, closed once by Valider or Annuler.
    TSetupBaseXi::InitTransaction(base, FTransaction);
}

void TTransactionAppelBaseXi::Valider() {
    // The flag is cleared first, so only the first of Valider and Annuler acts and later calls do
    // nothing.
    if (!std::exchange(FOuverte, false)) return;
    FTransaction.Commit();
}

void TTransactionAppelBaseXi::Annuler() {
    if (!std::exchange(FOuverte, false)) return;
    FTransaction.Rollback();
}

void TTransactionAppelBaseXi::AvantDestruction() {
    // Undoes a call transaction that was never ended.
    Annuler();
    TObjetInterfacable::AvantDestruction();
}

// ---- the handler

TGestionDonneesAnnexesBaseXi::TGestionDonneesAnnexesBaseXi(bool) : TObjetSerialisable(true) {}

TGestionDonneesAnnexesBaseXi::TGestionDonneesAnnexesBaseXi(TBaseXi& base) : TObjetSerialisable(true), FBase(&base) {}

bool TGestionDonneesAnnexesBaseXi::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IGestionDonneesAnnexes>(this, iid, obj) || TObjetSerialisable::ChercherInterface(iid, obj);
}

TBaseXi& TGestionDonneesAnnexesBaseXi::BaseLiee() const {
    // A handler made without a base, or read with no context, has none.
    if (!FBase) throw Exception(GestionDonneesAnnexesBaseXi_RS_SansBase.Texte());
    return *FBase;
}

QByteArray TGestionDonneesAnnexesBaseXi::DonneesAnnexes() {
    IBaseTrans* partenaire = BaseLiee().Partenaire();
    if (partenaire && partenaire->EnSimulation()) return QByteArray(kSimulation);
    return {};
}

Ref<IInterface> TGestionDonneesAnnexesBaseXi::CommencerAvecDonnees(const QByteArray& donnees) {
    // Only the exact marker bytes mean simulation; empty bytes mean a normal call.
    const bool simulation = donnees == kSimulation;
    if (!simulation && !donnees.isEmpty())
        throw Exception(GestionDonneesAnnexesBaseXi_RS_DonneesAnnexesInconnues.Texte());
    // Through its network base, the call is a transaction of that base: the
    // base knows it is in simulation, and the call nests in an open one.
    if (IBaseTrans* partenaire = BaseLiee().Partenaire()) return partenaire->CommencerTransaction(simulation);
    return CreerRef<TTransactionAppelBaseXi>(BaseLiee(), simulation);
}

void TGestionDonneesAnnexesBaseXi::TerminerAvecResultat(const Ref<IInterface>& contexte, bool succes) {
    // A context begun through the partner is ended through ITransactionBase; only otherwise must
    // it be this unit's own transaction.
    if (const Ref<ITransactionBase> transactionBase = Supports<ITransactionBase>(contexte)) {
        if (succes && !transactionBase->EnSimulation())
            transactionBase->Valider();
        else
            transactionBase->Annuler();
        return;
    }
    auto* transaction = dynamic_cast<TTransactionAppelBaseXi*>(contexte.get());
    if (!transaction) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    if (succes && !transaction->EnSimulation())
        transaction->Valider();
    else
        transaction->Annuler();
}

void TGestionDonneesAnnexesBaseXi::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // Cleared before reading, so a failed or context-free read leaves the handler with no base.
    FBase = nullptr;
    TObjetSerialisable::Deserialiser(formatter, format);
    if (!LectureReussie(formatter)) return;
    const Ref<IContexteSerialisation> contexte = formatter->GetContexte();
    if (!contexte) return;
    auto* base = dynamic_cast<TBaseXi*>(contexte->GetObjet(QStringLiteral("BaseXi")));
    if (!base) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    FBase = base;
}

void DeclarerGestionDonneesAnnexesBaseXi() { TGestionDonneesAnnexesBaseXi::DeclarerMetaInfoClasse(); }
