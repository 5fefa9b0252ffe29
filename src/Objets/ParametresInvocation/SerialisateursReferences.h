#pragma once
// The serialisers of references: interfaces (Ref<I>, counted) and objects
// (T*, owned elsewhere). Both need their C++ type to handle a value.

#include "Objets/ParametresInvocation/SerialisateurParametre.h"

ORVO_CHAINE_RESSOURCE(SerialisateurParametre, InterfaceNonLibereeAZero_S,
                      u"Un objet de classe %s ne se libère pas à zéro référence : il ne peut pas être lu comme "
                      u"valeur d'interface.")

// A container holding a value of the bound type.
class TConteneurParametreType : public TConteneurParametre {
    ORVO_CLASSE(TConteneurParametreType, TConteneurParametre)

public:
    TConteneurParametreType(const QString& nom, PTypeInfo type) : TConteneurParametre(nom, type) {}
};

class TConteneurParametreInterface : public TConteneurParametreType {
    ORVO_CLASSE(TConteneurParametreInterface, TConteneurParametreType)

public:
    using TConteneurParametreType::TConteneurParametreType;
};

class TConteneurParametreObjet : public TConteneurParametreType {
    ORVO_CLASSE(TConteneurParametreObjet, TConteneurParametreType)

public:
    using TConteneurParametreType::TConteneurParametreType;
};

// An interface reference of the serialiser's GUID.
class TSerialisateurParametreInterface : public TSerialisateurParametre {
    ORVO_SERIALISABLE(TSerialisateurParametreInterface, TSerialisateurParametre)

public:
    explicit TSerialisateurParametreInterface(bool libererAZero = true) : TSerialisateurParametre(libererAZero) {}
    explicit TSerialisateurParametreInterface(const TGUID& guid) : FGuid(guid) {}

    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) override;
    void CopierValeur(const void* source, void* destination, bool liberer) override;
    // Releases the reference.
    void ViderValeur(void* valeur, bool liberer) override;
    // Whole: the object as an interfaced object (class name, or "NIL", then
    // its content). Content only: nothing for nil.
    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    // Whole: nil for "NIL"; an object that does not answer the GUID leaves
    // the value as it was; one that does not free itself at zero is freed
    // and refused (an interface value cannot own it). Content only: into the
    // object held, when there is one. A failed read answers -1 and leaves
    // the value as it was.
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 GetTaille() override { return 4; }
    qint32 GetTailleMinimale(bool contenuSeul) override { return contenuSeul ? 0 : 4; }
    // An interface type of the same GUID.
    void LierType(PTypeInfo type) override;

    const TGUID& GetGuid() const { return FGuid; }

    // The GUID (16 bytes).
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // "Classe", then "Guid".
    void Tracer(IFormatter* formatter) override;

private:
    TGUID FGuid;
};

// An object pointer; `liberer` frees the object replaced or cleared.
class TSerialisateurParametreObject : public TSerialisateurParametre {
    ORVO_SERIALISABLE(TSerialisateurParametreObject, TSerialisateurParametre)

public:
    explicit TSerialisateurParametreObject(bool libererAZero = true) : TSerialisateurParametre(libererAZero) {}

    Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) override;
    // Nothing when both hold the same object.
    void CopierValeur(const void* source, void* destination, bool liberer) override;
    void ViderValeur(void* valeur, bool liberer) override;
    // Whole: the object with its class name ("NIL" for none). Content only:
    // nothing for nil.
    qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    // Whole: a new object, created by its class's factory, that the value
    // then holds (its owner is whoever takes the value); one not of the
    // type's class is freed and refused. Content only: into the object held.
    // A failed read answers -1 and leaves the value as it was.
    qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) override;
    qint32 GetTaille() override { return 4; }
    qint32 GetTailleMinimale(bool contenuSeul) override { return contenuSeul ? 0 : 4; }
    // A class type.
    void LierType(PTypeInfo type) override;
};

void DeclarerSerialisateursReferences();
