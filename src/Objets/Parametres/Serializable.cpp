/*
 * Gives each serializable object a list of parameters built from its class's published properties,
 * then streams and traces that list. On the first construction of a class, InstanciateurParametres
 * walks the properties and finds, for each property's type, the meta-information that carries a
 * parameter class. It collects that class's factory under the property's label into a
 * TInstanciateurParametres, which is attached to the class's meta-information as an extension.
 * Later constructions find the extension and only call CreerParametres, so every object of a class
 * gets its parameters in the same order and under the same names. Serialiser, Deserialiser and the
 * trace methods walk FParametres in that order, after the base class's part.
 */
#include "Objets/Parametres/Serializable.h"

#include "Objets/Parametres/ProprietesPubliees.h"
#include "Objets/Serialisation/CustomFormatter.h"
#include "Objets/Serialisation/FormatSerialisation.h"

#include "Plateforme/Rtl/Format.h"

// ---- TInstanciateurParametres

ICustomParametres TInstanciateurParametres::CreerParametres() {
    // Each call builds a fresh list, so no two objects share a parameter.
    ICustomParametres parametres;
    parametres.reserve(FNoms.size());
    // Ajouter grows both lists together, so index i of FNoms always belongs to the factory at
    // index i.
    for (qsizetype i = 0; i < FNoms.size(); ++i) parametres.append(FInstanciateurs[i]->CreerParametre(FNoms[i]));
    return parametres;
}

void TInstanciateurParametres::Ajouter(const QString& nom, const Ref<IInstanciateurParametre>& instanciateur) {
    // Names are not checked: a name added twice yields two parameters.
    FNoms.append(nom);
    FInstanciateurs.append(instanciateur);
}

bool TInstanciateurParametres::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IInstanciateurParametres>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
}

// ---- declarations

namespace {

// The meta-information whose parameter class holds values of the property's
// type; nil when none.
Ref<IMetaInfo> MetaInfoDuType(const TProprietePubliee& propriete) {
    // A null result makes DeclarerProprietes raise for that property.
    switch (propriete.Genre()) {
    case tkClass: {
        // A class without a parameter class of its own is held as its
        // nearest ancestor is, TObject at the end.
        Ref<IMetaInfoClasse> metaInfo = TSingletonMetaInfo::GetMetaInfoClasse(propriete.Classe());
        while (metaInfo && !Supports<IAvecClasseParametre>(metaInfo)) metaInfo = metaInfo->GetMetaInfoParent();
        // Null when the chain of ancestors ends without one.
        return metaInfo;
    }
    // Every interface-typed property shares this one meta-information, whatever its interface.
    case tkInterface: return TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("IINTERFACE"));
    // Other kinds are looked up by the type's name as published.
    default: return TSingletonMetaInfo::GetMetaInfoParNom(propriete.NomDuType());
    }
}

}  // namespace

void TSerializable::DeclarerProprietes(TClass classe, IInstanciateurParametres* instanciateur) {
    // The list covers ancestors' properties too; its order fixes the parameters' indexes.
    const TListeProprietesPubliees proprietes(classe);
    for (qint32 i = 0; i < proprietes.Nombre(); ++i) {
        const TProprietePubliee& propriete = proprietes.Element(i);
        const Ref<IAvecClasseParametre> lien = Supports<IAvecClasseParametre>(MetaInfoDuType(propriete));
        // A missing link or parameter class leaves a null, which then fails the factory check.
        const Ref<IMetaInfoClasse> classeParametre = lien ? lien->GetClasseParametre() : nullptr;
        const Ref<IInstanciateurParametre> fabrique = Supports<IInstanciateurParametre>(classeParametre);
        // The instanciateur stays partly filled, but it has not been attached yet.
        if (!fabrique) throw Exception(Format(MetaInfo_RS_MetaInfoIncomplete_S.Texte(), {propriete.NomDuType()}));
        // The property's label becomes the parameter's name.
        instanciateur->Ajouter(propriete.Libelle(), fabrique);
    }
}

Ref<IInstanciateurParametres> TSerializable::InstanciateurParametres(IMetaInfoClasse* metaInfo) {
    // The extension left by an earlier construction of the class.
    if (Ref<IInstanciateurParametres> existant = Supports<IInstanciateurParametres>(metaInfo)) return existant;
    // The parameter classes that properties find by their type.
    DeclarerParametres();
    // Attached once whole: a class whose properties fail stays undeclared,
    // and every construction fails alike.
    const Ref<TInstanciateurParametres> instanciateur = CreerRef<TInstanciateurParametres>();
    DeclarerProprietes(metaInfo->GetClasse(), instanciateur.get());
    metaInfo->AjouterExtension(IInstanciateurParametres::IID, instanciateur.get());
    return instanciateur;
}

// ---- TSerializable

void TSerializable::AfterConstruction() {
    TObjetSerialisable::AfterConstruction();
    // The verrou spans the lookup, the possible declaration and the creation of the parameters.
    const TVerrouMetaInfo verrou;
    const Ref<IMetaInfoClasse> metaInfo = GetMetaInfoClasse();
    // A declaration failure propagates out of AfterConstruction.
    FParametres = InstanciateurParametres(metaInfo.get())->CreerParametres();
}

bool TSerializable::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<ITracable>(this, iid, obj) || TObjetSerialisable::ChercherInterface(iid, obj);
}

void TSerializable::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TObjetSerialisable::Serialiser(formatter, format);
    // Deserialiser reads the parameters back in this same order.
    for (const Ref<ICustomParametre>& parametre : FParametres) format.Serialiser(parametre.get(), formatter);
}

void TSerializable::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TObjetSerialisable::Deserialiser(formatter, format);
    for (const Ref<ICustomParametre>& parametre : FParametres) {
        // Stops at the first failed read; the later parameters keep the values they were created
        // with.
        if (!LectureReussie(formatter)) return;
        format.Deserialiser(parametre.get(), formatter);
    }
}

QString TSerializable::TracerEntete(TCustomTraceur*) { return {}; }

QString TSerializable::TracerContenu(bool complet, TCustomTraceur* traceur) {
    QString texte;
    for (const Ref<ICustomParametre>& parametre : FParametres)
        texte += parametre->GetParametre()->Tracer(complet, traceur);
    return texte;
}

QString TSerializable::Tracer(bool complet, TCustomTraceur* traceur) {
    return TracerObjet(*this, ClassName(), complet, traceur);
}

// Empty when the trace is off; otherwise the short form, with no traceur.
QString TSerializable::TracerTexte() { return GetTraceActive() ? Tracer(false, nullptr) : QString(); }
