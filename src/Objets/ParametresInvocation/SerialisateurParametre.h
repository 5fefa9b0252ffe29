#pragma once
// The serialiser of a parameter type of a remotely invocable service: it makes
// value containers for the type, copies and clears values, and writes and
// reads them through a formatter. Serialisers are serialisable objects, so
// that a method's description travels with its parameters' serialisers.
//
// Values are real C++ objects at addresses (QString, Ref<I>, QList, records
// with such fields), never moved as bytes unless the type is raw. A
// serialiser therefore works on memory only once it is bound to the C++ type
// it serves (LierType): CreerSerialisateurParametre binds what it builds; one
// read from a stream carries only its wire form until bound (raw bytes and
// strings work in containers unbound; a value taken from a call frame always
// needs the binding). Sizes and offsets that descriptions carry are those of
// the 32-bit system (Disposition32.h); memory work uses the C++ type's own.

#include "Objets/ParametresInvocation/StockageValeur.h"
#include "Objets/Serialisation/ObjetSerialisable.h"

#include "Plateforme/Rtl/ChaineRessource.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <functional>
#include <limits>

ORVO_CHAINE_RESSOURCE(SerialisateurParametre, NonLie_S,
                      u"Le sérialiseur %s n'est lié à aucun type : il ne peut pas manipuler de valeur.")
ORVO_CHAINE_RESSOURCE(SerialisateurParametre, TypeIncompatible_SS, u"Le sérialiseur %s ne peut pas servir le type %s.")

class TCadreAppel;
class TGestionnaireConteneurs;
class TInfoParametreServiceInvocable;
class TInfosParametresParNomComplet;

// A value container: the value of one parameter during one call, at
// AdresseValeur. Each serialiser has its own container class.
class TConteneurParametre : public TObject {
    ORVO_CLASSE(TConteneurParametre, TObject)

public:
    // A value that the descendant holds.
    TConteneurParametre(const QString& nom, void* adresseValeur) : FNom(nom), FAdresseValeur(adresseValeur) {}
    // A value of its own: of the type, or `tailleSansType` zeroed bytes
    // without one.
    TConteneurParametre(const QString& nom, PTypeInfo type, qint32 tailleSansType = 0)
        : FNom(nom), FValeurPropre(type, tailleSansType), FAdresseValeur(FValeurPropre.Adresse()) {}
    TConteneurParametre(const TConteneurParametre&) = delete;
    TConteneurParametre& operator=(const TConteneurParametre&) = delete;

    const QString& Nom() const { return FNom; }
    void* AdresseValeur() const { return FAdresseValeur; }

private:
    QString FNom;
    TStockageValeur FValeurPropre;
    void* FAdresseValeur;
};

// Objects that describe an invocation in traces: named blocks on a formatter.
struct IFSTraceInfoInvocation : virtual IInterface {
    ORVO_GUID("{D4A6F564-CD4E-408B-98B6-96CCB6025934}")
    virtual void TracerInvocation(IFormatter* formatter) = 0;
};

struct ISerialisateurParametre : virtual IInterface {
    ORVO_GUID("{BAC53061-D6D5-4963-857D-48129418906F}")
    // A sub-parameter (record field, array element) by the rest of a dotted
    // name; nullptr when none. Owned by the serialiser.
    virtual TInfoParametreServiceInvocable* GetSousParametre(const QString& nom) = 0;
    virtual void DeclarerParametres(TInfosParametresParNomComplet& dictionnaire) = 0;
    // Once every parameter of a method is registered.
    virtual void ResoudreParametres(TInfosParametresParNomComplet& dictionnaire) = 0;
    // Sub-containers are taken from the manager, which owns them.
    virtual Possede<TConteneurParametre> CreerConteneur(TGestionnaireConteneurs& gestionnaire, const QString& nom) = 0;
    virtual void ReinitialiserConteneur(TConteneurParametre& conteneur, bool liberer) = 0;
    // Hooks around taking a value from the call frame and putting it back;
    // the word goes through unchanged.
    virtual void ExtraireDuCadre(TCadreAppel& cadre, quint32 mot, TConteneurParametre& conteneur) = 0;
    virtual void RestituerDansCadre(TCadreAppel& cadre, quint32 mot, TConteneurParametre& conteneur) = 0;
    // `liberer` frees what the destination held when that makes sense for
    // the type (objects).
    virtual void CopierValeur(const void* source, void* destination, bool liberer) = 0;
    virtual void ViderValeur(void* valeur, bool liberer) = 0;
    // `contenuSeul`: an object-valued type writes or reads only the object's
    // content, the object existing on both sides. Bytes moved, or -1 when a
    // formatter that does not raise refused.
    virtual qint32 EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) = 0;
    virtual qint32 LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool contenuSeul) = 0;
    // The value's byte size in a 32-bit call frame or record.
    virtual qint32 GetTaille() = 0;

    // The C++ type served, nullptr while unbound.
    virtual PTypeInfo GetTypeLie() = 0;
    // Binds the serialiser (and its sub-parameters) to a C++ type; raises
    // SerialisateurParametre_RS_TypeIncompatible_SS when the type does not
    // have the shape the serialiser describes.
    virtual void LierType(PTypeInfo type) = 0;
    // The fewest bytes a value takes on the wire: bounds the counts read.
    virtual qint32 GetTailleMinimale(bool contenuSeul) = 0;
};

// Base of the family. Freed at zero references whatever its virtual
// constructor is asked; its own content is empty.
class TSerialisateurParametre : public TObjetSerialisable,
                                public virtual ISerialisateurParametre,
                                public virtual IFSTraceInfoInvocation {
    ORVO_SERIALISABLE(TSerialisateurParametre, TObjetSerialisable)

public:
    explicit TSerialisateurParametre(bool libererAZero = true);

    TInfoParametreServiceInvocable* GetSousParametre(const QString&) override { return nullptr; }
    void DeclarerParametres(TInfosParametresParNomComplet&) override {}
    void ResoudreParametres(TInfosParametresParNomComplet&) override {}
    // ViderValeur on the container's value.
    void ReinitialiserConteneur(TConteneurParametre& conteneur, bool liberer) override;
    void ExtraireDuCadre(TCadreAppel&, quint32, TConteneurParametre&) override {}
    void RestituerDansCadre(TCadreAppel&, quint32, TConteneurParametre&) override {}

    PTypeInfo GetTypeLie() override { return FType; }
    qint32 GetTailleMinimale(bool) override { return 0; }

    // Whether its values stand for plain values of the type it binds to: a
    // plain Cardinal, carried as it is, or a reference to a base's articles
    // (a number travelling as its ident, a record in its table's network
    // form), which each side converts for its copy. A peer may describe with
    // it a parameter that the local declaration serialises plainly; LierType
    // still decides which types it takes.
    virtual bool PorteValeurSimple() const { return false; }
    // What its description named that the reading side could not resolve
    // (a table its context does not hold as such), in words; empty when
    // nothing. Such a serialiser takes no value: its method is never called.
    virtual QString NonResolu() const { return {}; }

    void TracerInvocation(IFormatter* formatter) final { Tracer(formatter); }
    // Block "Classe" with the class name; descendants add theirs after it.
    virtual void Tracer(IFormatter* formatter);

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // The bound type; raises SerialisateurParametre_RS_NonLie_S while unbound.
    PTypeInfo TypeLie() const;
    void SetTypeLie(PTypeInfo type) { FType = type; }
    // Raises SerialisateurParametre_RS_TypeIncompatible_SS for the type.
    [[noreturn]] void RefuserType(PTypeInfo type) const;

private:
    PTypeInfo FType = nullptr;
};

// ---- helpers shared by the family

// A named block on a formatter around what `contenu` writes.
void TracerBloc(IFormatter* formatter, const QString& nom, const std::function<void()>& contenu);

// A container of the class a serialiser made; another raises EInvalidCast.
template <class C>
C& ConteneurDe(TConteneurParametre& conteneur) {
    auto* c = dynamic_cast<C*>(&conteneur);
    if (!c) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    return *c;
}

// Reads `nombre` items in order, lire(i) answering its bytes or -1, and
// stops at the first failure (or at a failure the formatter's status already
// holds). When one fails or raises, abandonner(lus) undoes the `lus` items
// read before (the objects a whole read created are freed), and the read
// answers -1 or raises.
template <class FLire, class FAbandonner>
qint32 LireSuite(IFormatter* formatter, qint32 nombre, FLire&& lire, FAbandonner&& abandonner) {
    qint64 total = 0;
    qint32 lus = 0;
    try {
        for (; lus < nombre && LectureReussie(formatter); ++lus) {
            const qint32 n = lire(lus);
            if (n < 0) break;
            total += n;
        }
    } catch (...) {
        abandonner(lus);
        throw;
    }
    if (lus < nombre || !LectureReussie(formatter)) {
        abandonner(lus);
        return -1;
    }
    return qint32(qMin<qint64>(total, std::numeric_limits<qint32>::max()));
}

