#pragma once
// Serializable objects whose whole state is a list of typed parameters, one
// per published property of their class, in the order of the class's
// property list (ancestors' first). The network orders derive from it: their
// published properties are their arguments, and the accessors of a property
// read and write the parameter at its index:
//     class TCommandeEssai : public TSerializable {
//         ORVO_SERIALISABLE(TCommandeEssai, TSerializable)
//         ORVO_PROPRIETES(TCommandeEssai, ORVO_PROPRIETE(0, Numero, qint32, true, GetNumero, SetNumero))
//     public:
//         using TSerializable::TSerializable;
//         qint32 GetNumero() const { return GetValeurParametre<TParametreInteger>(0); }
//         void SetNumero(qint32 valeur) { SetValeurParametre<TParametreInteger>(0, valeur); }
//     };
//
// Objects are created with Creer (AfterConstruction makes the parameters:
// a constructor does not know the class being built). The first
// construction of a class gives its meta-information the factories of its
// parameters, from its properties' types. A property whose type has no
// parameter class, or a gap in the indexes (its filler has an empty type
// name), makes every construction of the class raise
// MetaInfo_RS_MetaInfoIncomplete_S with the type's name.
//
// Complete form: each parameter's complete form, in order (the names read
// replace the local ones); elements form: each value alone.

#include "Objets/Parametres/Parametres.h"
#include "Objets/Parametres/TraceObjet.h"
#include "Objets/Serialisation/ObjetSerialisable.h"

#include "Plateforme/TypeInfo/Proprietes.h"

#include <QStringList>

struct IInstanciateurParametres : virtual IInterface {
    ORVO_GUID("{AD956616-1388-44EB-856F-2999D8559100}")
    // One parameter per name, in order, made by the factory of that rank
    // with that name: its type's empty value, freed at zero references.
    virtual ICustomParametres CreerParametres() = 0;
    virtual void Ajouter(const QString& nom, const Ref<IInstanciateurParametre>& instanciateur) = 0;
};

class TInstanciateurParametres : public TObjetInterfacable, public virtual IInstanciateurParametres {
    ORVO_CLASSE(TInstanciateurParametres, TObjetInterfacable)

public:
    TInstanciateurParametres() : TObjetInterfacable(true) {}

    ICustomParametres CreerParametres() override;
    void Ajouter(const QString& nom, const Ref<IInstanciateurParametre>& instanciateur) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    QStringList FNoms;
    QList<Ref<IInstanciateurParametre>> FInstanciateurs;
};

class TSerializable : public TObjetSerialisable, public virtual ITracable {
    ORVO_SERIALISABLE(TSerializable, TObjetSerialisable)

public:
    explicit TSerializable(bool libererAZero) : TObjetSerialisable(libererAZero) {}

    // Makes the parameters of the object's class.
    void AfterConstruction() override;

    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

    const ICustomParametres& Parametres() const { return FParametres; }

    // ---- property accessors by index: EListError outside the parameters,
    // EInvalidCast for a parameter of another class than P.
    template <class P>
    P& Parametre(qint32 index) const;
    template <class P>
    typename P::TypeValeur GetValeurParametre(qint32 index) const {
        return Parametre<P>(index).GetValeur();
    }
    template <class P>
    void SetValeurParametre(qint32 index, typename P::TypeValeur valeur) {
        Parametre<P>(index).SetValeur(std::move(valeur));
    }
    QString GetParametreString(qint32 index) const { return GetValeurParametre<TParametreString>(index); }
    void SetParametreString(qint32 index, const QString& valeur) {
        SetValeurParametre<TParametreString>(index, valeur);
    }
    Ref<IInterface> GetParametreInterface(qint32 index) const { return GetValeurParametre<TParametreInterface>(index); }
    void SetParametreInterface(qint32 index, const Ref<IInterface>& valeur) {
        SetValeurParametre<TParametreInterface>(index, valeur);
    }

    // Adds to the factory, for each published property of the class in
    // order, the factory of its type's parameter class under its name.
    static void DeclarerProprietes(TClass classe, IInstanciateurParametres* instanciateur);

    // ---- ITracable: the paragraph "classe" around each parameter's trace.
    bool GetTraceActive() override { return FTrace.Active(); }
    void SetTraceActive(bool active) override { FTrace.SetActive(active); }
    QString TracerEntete(TCustomTraceur* traceur) override;
    QString TracerContenu(bool complet, TCustomTraceur* traceur) override;
    QString Tracer(bool complet, TCustomTraceur* traceur) override;
    QString TracerTexte() override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    // The class's parameter factories, made on first need.
    static Ref<IInstanciateurParametres> InstanciateurParametres(IMetaInfoClasse* metaInfo);

    ICustomParametres FParametres;
    TTraceObjet FTrace;
};

template <class P>
P& TSerializable::Parametre(qint32 index) const {
    if (index < 0 || index >= FParametres.size()) throw EListError(MessagesRtl::IndiceHorsLimites(index));
    auto* parametre = dynamic_cast<P*>(FParametres[index]->GetParametre());
    if (!parametre) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    return *parametre;
}
