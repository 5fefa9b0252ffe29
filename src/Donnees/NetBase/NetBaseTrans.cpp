/*
 * Runs the transactions of a network base. Each TNetTransaction collects modification commands,
 * and on validation passes them to its parent net transaction or, when outermost, to
 * CommitCommandes. CommitCommandes appends them to the journal through the parameters file and
 * then gives them to the notifier; on a file error it reopens the journal and tries once more
 * before stopping the server. A simulation transaction raises the base's simulation count from
 * construction until termination, and each change of the count binds the proxies again. The base
 * rolls back every open transaction before destruction and before ending network processing.
 */
#include "Donnees/NetBase/NetBaseTrans.h"

#include "Objets/Parametres/ExceptionNet.h"

// ---- the transaction

TNetTransaction::TNetTransaction(INetBaseTrans& base, TBaseXi* baseXi, bool simulation)
    : TTransactionBaseMemoire(base, baseXi, simulation), FBaseNet(base) {
    // The count goes up at construction and comes down in TerminerTransaction.
    if (EnSimulation()) FBaseNet.AjouterTransactionSimulation();
}

bool TNetTransaction::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<ITransactionNetBase>(this, iid, obj) || TTransactionBaseMemoire::ChercherInterface(iid, obj);
}

void TNetTransaction::AjouterCommandes(TypeCommandesModification commandes) {
    // Null commands are skipped.
    for (auto& commande : commandes)
        if (commande) FCommandes.push_back(std::move(commande));
}

void TNetTransaction::ValiderTransaction() {
    // The commands are sent on only after the base validation has returned without throwing.
    TTransactionBaseMemoire::ValiderTransaction();
    if (FCommandes.empty()) return;
    // A parent net transaction takes the commands, so they reach the journal only with the
    // outermost commit.
    if (const auto parente = Supports<ITransactionNetBase>(Parente().get())) {
        parente->AjouterCommandes(std::exchange(FCommandes, {}));
    } else {
        // FCommandes is emptied before the commit, so an exception from it leaves this transaction
        // with no commands. Retrying is allowed here.
        TypeCommandesModification commandes = std::exchange(FCommandes, {});
        FBaseNet.CommitCommandes(commandes, true, false);
    }
}

void TNetTransaction::AnnulerTransaction() {
    // The commands are dropped before the base rollback runs.
    FCommandes.clear();
    TTransactionBaseMemoire::AnnulerTransaction();
}

void TNetTransaction::TerminerTransaction() {
    TTransactionBaseMemoire::TerminerTransaction();
    if (EnSimulation()) FBaseNet.RetirerTransactionSimulation();
}

// ---- the base

TNetBaseTrans::TNetBaseTrans(bool copie, TBaseXi* baseXi, TypeEnsembleEtatsNetBase etat, TFabriqueFichier fabrique,
                             Ref<IPersonnalisationNetBase> personnalisation, TMulticastEventsManager* proprietaire)
    : TNetBase(copie, baseXi, etat, std::move(fabrique), std::move(personnalisation), proprietaire) {
    // The base's own construction binds without this class's part.
    if (baseXi && !ContientEtat(GetEtat(), ENB_Copie)) TSetupBaseXi::DefinirPartenaire(*baseXi, this);
}

bool TNetBaseTrans::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<INetBaseTrans, IBaseTrans>(this, iid, obj) || TNetBase::ChercherInterface(iid, obj);
}

void TNetBaseTrans::AvantDestruction() {
    // The open transactions hold levels on the tables and a reference to the base.
    try {
        // If the rollback throws, the current transaction is dropped and the base's own cleanup
        // still runs before the exception goes on.
        AnnulerTransactionsOuvertes();
    } catch (...) {
        FTransactionCourante = nullptr;
        TNetBase::AvantDestruction();
        throw;
    }
    TNetBase::AvantDestruction();
}

void TNetBaseTrans::SetBaseXi(TBaseXi* baseXi) {
    const bool copie = ContientEtat(GetEtat(), ENB_Copie);
    // The old partner is unbound before the base changes and the new one is bound after. A copy
    // does neither.
    if (!copie && BaseXi()) TSetupBaseXi::DefinirPartenaire(*BaseXi(), nullptr);
    TNetBase::SetBaseXi(baseXi);
    if (!copie && baseXi) TSetupBaseXi::DefinirPartenaire(*baseXi, this);
}

void TNetBaseTrans::PreparerLecture(Ref<IResultat>& resultat) {
    if (BaseXi()) BaseXi()->Publisher().ViderAbonnes();
    TNetBase::PreparerLecture(resultat);
}

Ref<ITransactionBase> TNetBaseTrans::CommencerTransaction(bool simulation) {
    const Ref<ITransactionBase> transaction = CreerRef<TNetTransaction>(*this, BaseXi(), simulation);
    // The parameter sets back themselves up in every transaction.
    if (TCustomNetDonnee* donnee = GetNetDonnee(kNomNetDonneeParametresBase)) {
        std::vector<Possede<TInfosTransactionSupplementaire>> infos;
        infos.push_back(donnee->CreerInfosTransaction());
        // Infos are added only when the datum made some.
        if (infos.front()) transaction->AjouterInfos(std::move(infos));
    }
    return transaction;
}

void TNetBaseTrans::SetTransactionCourante(const Ref<ITransactionBase>& transaction) {
    FTransactionCourante = transaction;
}

void TNetBaseTrans::AjouterTransactionSimulation() {
    ++FNbTransactionsSimulation;
    LierProxies();
}

void TNetBaseTrans::RetirerTransactionSimulation() {
    if (FNbTransactionsSimulation > 0) --FNbTransactionsSimulation;
    LierProxies();
}

bool TNetBaseTrans::EnSimulation() { return Copie() || (FTransactionCourante && FTransactionCourante->EnSimulation()); }

// The loop runs until FTransactionCourante is null.
void TNetBaseTrans::AnnulerTransactionsOuvertes() {
    while (const Ref<ITransactionBase> transaction = FTransactionCourante) transaction->Annuler();
}

void TNetBaseTrans::TerminerTraitementReseau() {
    AnnulerTransactionsOuvertes();
    TNetBase::TerminerTraitementReseau();
}

void TNetBaseTrans::RouvrirJournal() {
    // A journal that lost its file is closed and opened again in the base's mode, without waiting.
    INetFichier& journal = FichierParametres();
    journal.Fermer();
    Ref<IResultat> resultat;
    journal.Ouvrir(ModeOuverture(), false, resultat);
    if (resultat) throw EExceptionEcritureFichier(resultat);
}

void TNetBaseTrans::CommitCommandes(TypeCommandesModification& commandes, bool reessayer, bool forcer) {
    if (commandes.empty()) return;
    // forcer has effect only when commands do not already go to the files. With commands to the
    // files, this is a normal commit and the commands are announced. With neither, nothing is
    // written.
    forcer = forcer && !GetCommandesVersFichier();
    if (!GetCommandesVersFichier() && !forcer) return;
    QList<TCommandeModification*> liste;
    for (const auto& commande : commandes) liste.append(commande.get());
    try {
        Ref<IResultat> resultat;
        FichierParametres().EcrireCommandes(liste, resultat);
        // An error result is turned into EExceptionEcritureCommande, which the handler just below
        // turns into a server stop.
        if (resultat) throw EExceptionEcritureCommande(resultat);
    } catch (const EExceptionEcritureCommande&) {
        throw EExceptionArretServeurNecessaire(CreerRef<TErreur>(QStringLiteral("EExceptionEcritureCommande")));
    } catch (EExceptionEcritureFichier& e) {
        // The anomaly is logged with the cause's message, or with the default text when there is
        // no message.
        const Ref<IResultat> cause = e.GetResultat();
        JournaliserAnomalie(NetBaseTrans_RS_ErreurEcritureArticle.Texte(),
                            cause && !cause->GetMessage().isEmpty() ? cause->GetMessage() : NetBaseTrans_RS_ErreurEcritureArticle.Texte());
        // Without a retry, the file exception itself goes on to the caller.
        if (!reessayer) throw;
        try {
            RouvrirJournal();
            // The retry passes false, so the journal is reopened at most once. Any failure in the
            // reopening or in the retry stops the server.
            CommitCommandes(commandes, false, false);
        } catch (...) {
            throw EExceptionArretServeurNecessaire(CreerRef<TErreur>(NetBaseTrans_RS_ReconnexionEnEchec.Texte()));
        }
        commandes.clear();
        return;
    } catch (...) {
        throw EExceptionArretServeurNecessaire(CreerRef<TErreur>(NetBaseTrans_RS_ExceptionInattendue.Texte()));
    }
    // A forced write is not announced and returns with the commands still in the list.
    if (forcer) return;
    if (TNetNotifiantReseau* notifiant = Notifiant()) {
        std::vector<Possede<TCommandeReseau>> envoi;
        // Each command's ownership passes to the notifier.
        for (auto& commande : commandes) envoi.emplace_back(commande.release());
        notifiant->AjouterCommandesModif(std::move(envoi));
    }
    commandes.clear();
}
