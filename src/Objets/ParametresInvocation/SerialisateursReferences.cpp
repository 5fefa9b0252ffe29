/*
 * Turns interface and object references into stream values and back, through the C++ type each
 * serialiser is bound to by LierType. Writing takes the reference from the container with the
 * type's LireInterface or LireObjet and gives it to the formatter with the TFSComplet format.
 * Reading either fills the object already held (content only) or takes a new object from the
 * formatter and stores it through EcrireInterface or EcrireObjet. Copies and clears also go
 * through the bound type, so LierType must have run before any value is handled.
 */
#include "Objets/ParametresInvocation/SerialisateursReferences.h"

#include "Objets/Serialisation/CustomFormatter.h"
#include "Objets/Serialisation/FormatSerialisation.h"

#include "Plateforme/Rtl/Format.h"

// ---- interfaces

Possede<TConteneurParametre> TSerialisateurParametreInterface::CreerConteneur(TGestionnaireConteneurs&,
                                                                             const QString& nom) {
    return Possede<TConteneurParametre>(new TConteneurParametreInterface(nom, TypeLie()));
}

// Copying and clearing use the bound type's Operations, so the liberer flag plays no part for
// interfaces.
void TSerialisateurParametreInterface::CopierValeur(const void* source, void* destination, bool) {
    TypeLie()->Operations.Copier(destination, source);
}

void TSerialisateurParametreInterface::ViderValeur(void* valeur, bool) { TypeLie()->Operations.Vider(valeur); }

qint32 TSerialisateurParametreInterface::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                      bool contenuSeul) {
    IInterface* objet = TypeLie()->LireInterface(conteneur.AdresseValeur());
    if (!contenuSeul) return formatter->WriteInterface(objet, TFSComplet::Instance());
    if (objet) TFSComplet::Instance().Serialiser(objet, formatter);
    return 0;
}

qint32 TSerialisateurParametreInterface::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                    bool contenuSeul) {
    const PTypeInfo type = TypeLie();
    void* valeur = conteneur.AdresseValeur();
    if (contenuSeul) {
        // A nil value has nothing to read into, so only the formatter's state decides the answer.
        if (IInterface* objet = type->LireInterface(valeur)) TFSComplet::Instance().Deserialiser(objet, formatter);
        return LectureReussie(formatter) ? 0 : -1;
    }
    Ref<IInterface> lu = formatter->ReadInterface(TFSComplet::Instance());
    if (!LectureReussie(formatter)) return -1;
    auto* interfacable = dynamic_cast<TObjetInterfacable*>(lu.get());
    // A non-nil object must be a TObjetInterfacable that frees itself at zero references. Any
    // other object, including one that is not interfacable at all, goes to AbandonnerObjetLu and
    // is refused; its class name shows as "?" when it is unknown.
    if (lu && !(interfacable && interfacable->LibererAZero())) {
        const QString nom = interfacable ? interfacable->ClassName() : QStringLiteral("?");
        AbandonnerObjetLu(std::move(lu));
        throw EInvalidCast(Format(SerialisateurParametre_RS_InterfaceNonLibereeAZero_S.Texte(), {nom}));
    }
    // The interface goes first into a temporary of the type, so an object that EcrireInterface
    // refuses leaves the container's value as it was. Only on success is the temporary copied over
    // the value; a nil read also reaches this step.
    const TStockageValeur demande(type);
    if (type->EcrireInterface(demande.Adresse(), lu.get())) type->Operations.Copier(valeur, demande.Adresse());
    return 0;
}

void TSerialisateurParametreInterface::LierType(PTypeInfo type) {
    // Refused unless the type is an interface whose GUID is the serialiser's own; a null type is
    // refused too.
    if (!type || type->Kind != tkInterface || type->Guid != FGuid) RefuserType(type);
    SetTypeLie(type);
}

void TSerialisateurParametreInterface::Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    formatter->WriteGUID(FGuid);
}

void TSerialisateurParametreInterface::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    TGUID guid;
    // A failed read keeps the old GUID; a new GUID drops the binding, which was checked against
    // the previous one.
    if (formatter->ReadGUID(guid) < 0) return;
    FGuid = guid;
    SetTypeLie(nullptr);
}

void TSerialisateurParametreInterface::Tracer(IFormatter* formatter) {
    TSerialisateurParametre::Tracer(formatter);
    TracerBloc(formatter, QStringLiteral("Guid"), [&] { formatter->WriteGUID(FGuid); });
}

// ---- objects

Possede<TConteneurParametre> TSerialisateurParametreObject::CreerConteneur(TGestionnaireConteneurs&,
                                                                          const QString& nom) {
    return Possede<TConteneurParametre>(new TConteneurParametreObjet(nom, TypeLie()));
}

void TSerialisateurParametreObject::CopierValeur(const void* source, void* destination, bool liberer) {
    const PTypeInfo type = TypeLie();
    TObject* objet = type->LireObjet(source);
    TObject* remplace = type->LireObjet(destination);
    // When both sides hold the same object this returns early; otherwise liberer would free the
    // very object the source holds and then store it.
    if (objet == remplace) return;
    if (liberer) Liberer(remplace);
    type->EcrireObjet(destination, objet);
}

void TSerialisateurParametreObject::ViderValeur(void* valeur, bool liberer) {
    const PTypeInfo type = TypeLie();
    // Clearing always stores nil; the object is freed first only with liberer.
    if (liberer) Liberer(type->LireObjet(valeur));
    type->EcrireObjet(valeur, nullptr);
}

qint32 TSerialisateurParametreObject::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                   bool contenuSeul) {
    TObject* objet = TypeLie()->LireObjet(conteneur.AdresseValeur());
    if (!contenuSeul) return formatter->WriteObject(objet, TFSComplet::Instance());
    if (objet) TCustomFormatSerialisation::SerialiserObjet(TFSComplet::Instance(), objet, formatter);
    return 0;
}

qint32 TSerialisateurParametreObject::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter,
                                                 bool contenuSeul) {
    const PTypeInfo type = TypeLie();
    void* valeur = conteneur.AdresseValeur();
    if (contenuSeul) {
        if (TObject* objet = type->LireObjet(valeur))
            TCustomFormatSerialisation::DeserialiserObjet(TFSComplet::Instance(), objet, formatter);
        return LectureReussie(formatter) ? 0 : -1;
    }
    // lu owns the new object until EcrireObjet accepts it; if the type refuses it, the exception
    // leaves with the object still owned by lu, not by the value.
    Possede<TObject> lu(formatter->ReadObject(TFSComplet::Instance()));
    if (!LectureReussie(formatter)) return -1;
    if (!type->EcrireObjet(valeur, lu.get()))
        throw EInvalidCast(Format(QStringLiteral("%s : %s"), {lu->ClassName(), MessagesRtl::TranstypageIncorrect()}));
    // From here the value holds the object, so lu gives up ownership.
    lu.release();
    return 0;
}

void TSerialisateurParametreObject::LierType(PTypeInfo type) {
    // Any class type is accepted here; whether a read object fits the class is decided by
    // EcrireObjet when reading.
    if (!type || type->Kind != tkClass) RefuserType(type);
    SetTypeLie(type);
}

void DeclarerSerialisateursReferences() {
    TSerialisateurParametreInterface::DeclarerMetaInfoClasse();
    TSerialisateurParametreObject::DeclarerMetaInfoClasse();
}
