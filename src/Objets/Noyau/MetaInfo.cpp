/*
 * Keeps every meta-information entry in one process-wide list, reachable by GUID, by class
 * reference and by case-insensitive name, where one name or alias may hold several entries. Class
 * entries are made on demand, each chained to its parent's entry. A class counts as declared once
 * a factory is attached under IInstanciateur, and each entry keeps that factory for direct
 * answers. The singleton creates the list on first use and frees it at finalisation under the
 * recursive lock that callers take around a lookup-and-create sequence.
 */
#include "Objets/Noyau/MetaInfo.h"

#include "Objets/Noyau/Instanciateur.h"

#include "Plateforme/Crypto/SourceAleatoire.h"
#include "Plateforme/Rtl/Chaines.h"


TMetaInfo::TMetaInfo(const TGUID& guid, bool guidAttribue, const QString& nom)
    : TObjetInterfacableExtensible(true), FGuid(guid), FGuidAttribue(guidAttribue), FNom(nom), FNomUtf8(nom.toUtf8()) {}

Ref<IMetaInfoClasse> TMetaInfo::GetMetaInfoClasse() { return TSingletonMetaInfo::GetMetaInfoClasse(ClassType()); }

bool TMetaInfo::AjouterExtension(const TGUID& guid, IAvecConteneur* extension) {
    if (!TObjetInterfacableExtensible::AjouterExtension(guid, extension)) return false;
    // The interface the extension was attached as, as any query answers it.
    if (guid == IInstanciateur::IID) FInstanciateur = Supports<IInstanciateur>(static_cast<IMetaInfo*>(this)).get();
    return true;
}

bool TMetaInfo::ChercherInterface(const TGUID& iid, void** obj) {
    // Once a factory is cached, IInstanciateur is answered here with a counted pointer, skipping
    // the extension search; before that the query falls through to the bases.
    if (FInstanciateur && iid == IInstanciateur::IID) {
        FInstanciateur->AddRef();
        *obj = FInstanciateur;
        return true;
    }
    return ChercherParmi<IMetaInfo, IGuidMetaInfo, IAvecMetaInfoClasse>(this, iid, obj) ||
           TObjetInterfacableExtensible::ChercherInterface(iid, obj);
}

TMetaInfoClasse::TMetaInfoClasse(TClass classe, const Ref<IMetaInfoClasse>& parent)
    : TMetaInfo(TGUID{}, false, MajusculesAscii(classe->NomClasse())), FClasse(classe), FParent(parent) {}

bool TMetaInfoClasse::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IMetaInfoClasse>(this, iid, obj) || TMetaInfo::ChercherInterface(iid, obj);
}

bool TListeMetaInfo::TNom::Egaux(const TNom& a, const TNom& b) {
    const qsizetype taille = a.Texte.size();
    if (b.Texte.size() != taille) return false;
    const QChar* x = a.Texte.constData();
    const QChar* y = b.Texte.constData();
    // Compares letter by letter after ASCII upper-casing, so "TFoo" and "tfoo" match, while names
    // of different lengths never do.
    for (qsizetype i = 0; i < taille; ++i)
        if (MajusculeAscii(x[i].unicode()) != MajusculeAscii(y[i].unicode())) return false;
    return true;
}

size_t TListeMetaInfo::TNom::Hache(const TNom& nom, size_t graine) {
    size_t h = graine ^ size_t(nom.Texte.size());
    // Both the length and the upper-cased characters feed the hash, so names that Egaux calls
    // equal always hash alike, as QHash requires.
    for (const QChar c : nom.Texte) h = h * 31 + MajusculeAscii(c.unicode());
    return h;
}

QList<Ref<IMetaInfo>>& TListeMetaInfo::ListeDuNom(const QString& nom) { return FAssocStringInterface[TNom{nom}]; }

Ref<IMetaInfo> TListeMetaInfo::GetMetaInfo(const TGUID& guid, const QString& nom, const QStringList& alias) {
    // A known GUID returns its entry as it stands; the name and aliases given are then ignored.
    if (const auto trouve = FAssocGuidInterface.find(guid); trouve != FAssocGuidInterface.end())
        return trouve->second;
    Ref<IMetaInfo> metaInfo(Creer<TMetaInfo>(guid, true, nom));
    FAssocGuidInterface.emplace(guid, metaInfo);
    ListeDuNom(nom).append(metaInfo);
    // An alias shared with another entry makes that name ambiguous for GetMetaInfoParNom.
    for (const QString& autre : alias) ListeDuNom(autre).append(metaInfo);
    return metaInfo;
}

Ref<IMetaInfoClasse> TListeMetaInfo::GetMetaInfoClasse(TClass classe) {
    if (!classe) return {};
    if (const auto trouve = FAssocClasse.constFind(classe); trouve != FAssocClasse.cend()) return *trouve;
    // Recursing first builds the whole parent chain; a class with no parent gets a nil parent
    // entry.
    Ref<IMetaInfoClasse> parent = GetMetaInfoClasse(classe->Parent);
    Ref<TMetaInfoClasse> metaClasse(Creer<TMetaInfoClasse>(classe, parent));
    FAssocClasse.insert(classe, metaClasse);
    ListeDuNom(classe->NomClasse()).append(metaClasse);
    return metaClasse;
}

Ref<IMetaInfoClasse> TListeMetaInfo::GetMetaInfoClasseDeclaree(TClass classe) const {
    const auto trouve = FAssocClasse.constFind(classe);
    // An entry with no factory attached yet answers nil, just like an unknown class.
    if (trouve == FAssocClasse.cend() || !(*trouve)->Instanciateur()) return {};
    return *trouve;
}

QList<Ref<IMetaInfoClasse>> TListeMetaInfo::GetMetaInfoClassesDeclarees() const {
    QList<Ref<IMetaInfoClasse>> declarees;
    for (const Ref<TMetaInfoClasse>& metaClasse : FAssocClasse)
        if (metaClasse->Instanciateur()) declarees.append(metaClasse);
    return declarees;
}

Ref<IMetaInfo> TListeMetaInfo::GetMetaInfoParNom(const QString& nom) const {
    const auto trouve = FAssocStringInterface.constFind(TNom{nom});
    // A name held by two or more entries answers nil rather than picking one.
    if (trouve == FAssocStringInterface.cend() || trouve->size() != 1) return {};
    return trouve->first();
}

TGUID TListeMetaInfo::GetGuidMetaInfo(IMetaInfo* metaInfo) {
    Ref<IGuidMetaInfo> guidMetaInfo = Caster<IGuidMetaInfo>(metaInfo);
    if (guidMetaInfo->GetGuidAttribue()) return guidMetaInfo->GetGuid();
    // An entry with no GUID gets a random one, registered in the GUID map so that later
    // GetMetaInfo calls with it find this entry; once assigned, the same GUID is returned every
    // time.
    const TGUID guid = GUIDAleatoire();
    FAssocGuidInterface.emplace(guid, Ref<IMetaInfo>(metaInfo));
    guidMetaInfo->SetGuid(guid);
    guidMetaInfo->SetGuidAttribue(true);
    return guid;
}

namespace {
TEtatProcessus<TListeMetaInfo> gListe;
std::recursive_mutex& Verrou() {
    static std::recursive_mutex verrou;
    return verrou;
}
}  // namespace

TListeMetaInfo& TSingletonMetaInfo::Liste() { return gListe.Obtenir(&Finaliser); }

void TSingletonMetaInfo::Finaliser() {
    // Waits for any caller in the middle of a locked sequence before the list goes.
    TVerrouMetaInfo verrou;
    gListe.Liberer();
}

void TSingletonMetaInfo::EntrerSectionCritique() { Verrou().lock(); }
void TSingletonMetaInfo::SortirSectionCritique() { Verrou().unlock(); }

Ref<IMetaInfo> TSingletonMetaInfo::GetMetaInfo(const TGUID& guid, const QString& nom, const QStringList& alias) {
    return Liste().GetMetaInfo(guid, nom, alias);
}
Ref<IMetaInfoClasse> TSingletonMetaInfo::GetMetaInfoClasse(TClass classe) { return Liste().GetMetaInfoClasse(classe); }
Ref<IMetaInfoClasse> TSingletonMetaInfo::GetMetaInfoClasseDeclaree(TClass classe) {
    return Liste().GetMetaInfoClasseDeclaree(classe);
}
QList<Ref<IMetaInfoClasse>> TSingletonMetaInfo::GetMetaInfoClassesDeclarees() {
    return Liste().GetMetaInfoClassesDeclarees();
}
Ref<IMetaInfo> TSingletonMetaInfo::GetMetaInfoParNom(const QString& nom) { return Liste().GetMetaInfoParNom(nom); }
TGUID TSingletonMetaInfo::GetGuidMetaInfo(IMetaInfo* metaInfo) { return Liste().GetGuidMetaInfo(metaInfo); }

void TracerMessageModule(const QString&) {}
