/*
 * Ties each parameter set to a network base. A set reports its changes through this object, which
 * first backs the set up in every open transaction that carries a rollback record. It then hands
 * the change to the base when the base handles such changes. The dictionary owns the sets by name,
 * and a rollback rewinds each backup and has its set read it again.
 */
#include "Donnees/NetParametresBase/NetParametresBase.h"

#include "Donnees/Commandes/SessionDeTravail.h"
#include "Objets/Parametres/ExceptionNet.h"

// ---- a set

TNetParametresBase::TNetParametresBase(const QString& nom, TNetBase& base, const Ref<TParametresBase>& parametres)
    : TObjetInterfacable(false), FNom(nom), FBase(base), FParametres(parametres) {
    if (FParametres && !FBase.Copie()) FParametres->SetPersistance(this);
}

TNetParametresBase::~TNetParametresBase() {
    // Cleared only when the set still points here, so a persistence set by another object is left
    // alone.
    if (FParametres && FParametres->GetPersistance() == static_cast<IPersistanceParametresBase*>(this))
        FParametres->SetPersistance(nullptr);
}

bool TNetParametresBase::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IPersistanceParametresBase>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

void TNetParametresBase::Lire(IFormatter* formatter) {
    QString nom;
    formatter->ReadString(nom);
    // A failed read raises the same error as a wrong name.
    if (!LectureReussie(formatter) || nom.compare(FNom, Qt::CaseInsensitive) != 0)
        throw EExceptionLectureFichier(CreerRef<TErreur>(NetParametresBase_RS_NomIncorrect.Texte()));
}

void TNetParametresBase::Ecrire(IFormatter* formatter) { formatter->WriteString(FNom); }

void TNetParametresBase::AvantModification() {
    if (!FBase.EnTransaction()) return;
    const Ref<IBaseTrans> base = Supports<IBaseTrans>(static_cast<IInterface*>(&FBase));
    // Walks from the current transaction up through its parents, so each enclosing level gets its
    // own backup.
    for (Ref<ITransactionBase> transaction = base ? base->TransactionCourante() : nullptr; transaction;
         transaction = transaction->Parente())
        if (auto* infos = dynamic_cast<TInfosRollbackParametresBase*>(
                transaction->ChercherInfos(kNomInfosRollbackParametresBase)))
            infos->AddBackupSiNecessaire(*this);
}

void TNetParametresBase::Modification(qint32 AOperation, TDictionnaireParametres& AParametres) {
    if (const Ref<IGestionNetModifParametreBase> gestion =
            Supports<IGestionNetModifParametreBase>(static_cast<IInterface*>(&FBase)))
        gestion->ModifierParametreBase(FNom, AOperation, AParametres);
}

bool TNetParametresBase::ModificationSansJournal() {
    // With commands sent to the file, this returns false and tells nobody.
    if (FBase.GetCommandesVersFichier()) return false;
    if (FBase.EstChargee())
        if (const Ref<ISessionDeTravail> session = Supports<ISessionDeTravail>(static_cast<IInterface*>(&FBase)))
            session->SignalerModification();
    return true;
}

// ---- the dictionary

TNetParametresBase& TDictionnaireNetParametresBase::AjouterNetParametresBase(Possede<TNetParametresBase> parametres) {
    const QString nom = parametres->Nom();
    if (FParametres.count(nom)) throw EListError(MessagesRtl::DoublonsNonAutorises());
    return *(FParametres[nom] = std::move(parametres));
}

TNetParametresBase* TDictionnaireNetParametresBase::GetParametre(const QString& ANom) const {
    const auto trouve = FParametres.find(ANom);
    return trouve == FParametres.end() ? nullptr : trouve->second.get();
}

// ---- backups

void TInfosRollbackParametresBase::AddBackupSiNecessaire(TNetParametresBase& parametres) {
    // Only the first change of a set within one transaction is backed up, so the backup holds the
    // set's state from before that transaction.
    if (ABackup(parametres.Nom())) return;
    Possede<TBinaryFormatter> backup(Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    try {
        parametres.Ecrire(backup.get());
    } catch (const Exception&) {
        return;
    }
    FBackups[parametres.Nom()] = std::move(backup);
}

void TInfosRollbackParametresBase::Rollback() {
    for (auto& [nom, backup] : FBackups) {
        TNetParametresBase* parametres = FDictParametres.GetParametre(nom);
        if (!parametres) continue;
        // Writing left the stream at its end, so reading starts again at 0; sets no longer in the
        // dictionary are skipped.
        backup->GetStream()->SetPosition(0);
        parametres->Lire(backup.get());
    }
}
