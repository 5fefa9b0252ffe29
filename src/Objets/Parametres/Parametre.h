#pragma once
// Typed parameters: a named value of one fixed type that writes, reads,
// traces and copies itself, delegating every value operation to the method
// class of its type (Objets/Types/Methodes.h). Each concrete class
// (Parametres.h) derives from one instance of TParametre_<T, M>.
//
// Complete form (IFSComplet, TFSComplet): Boolean False, the name,
// LibererValeur (Boolean), Attribut (Integer), then the value. Elements form
// (IFSElements, TFSElements): the value alone; reading it keeps the name.
//
// LibererValeur: the parameter owns an object value, which clearing or
// replacing it frees. It is False at creation and changes only by reading
// and copying:
// - reading takes the stream's flag, except for object values: an object
//   that the reading creates has no other holder, so the parameter owns it,
//   and owns nothing after reading nil, whatever the flag said (a peer never
//   decides who frees an object set locally later);
// - a copy (Assigner) never owns an object: one owner per object.
// Reading never yields a value whose read failed: the parameter keeps what it
// held (the complete form keeps its name, flag and Attribut too).
//
// Parameters are reference-counted; the factories (TInstanciateurParametre)
// make them free at zero references, so that a reader holds them with
// ReadInterface.

#include "Objets/Noyau/Instanciateur.h"
#include "Objets/Parametres/LiensTypeParametre.h"
#include "Objets/Parametres/TraceObjet.h"
#include "Objets/Serialisation/ObjetSerialisable.h"
#include "Objets/Types/Methodes.h"

#include <QList>
#include <type_traits>
#include <utility>

class TCustomParametre;

struct ICustomParametre : virtual IInterface {
    ORVO_GUID("{1E1B3732-7B06-4F59-AEFD-42FB1C176AE6}")
    virtual QString GetNom() = 0;
    // The parameter itself; no reference is taken.
    virtual TCustomParametre* GetParametre() = 0;
};
using ICustomParametres = QList<Ref<ICustomParametre>>;

struct IInstanciateurParametre : virtual IInterface {
    ORVO_GUID("{B69D7FFA-9184-4D80-A2AE-8C2B59264A76}")
    // A new parameter of the factory's class with that name, freed at zero references.
    virtual Ref<ICustomParametre> CreerParametre(const QString& nom) = 0;
};

class TCustomParametre : public TObjetSerialisable,
                         public virtual ICustomParametre,
                         public virtual IFSElements,
                         public virtual ITracable {
    ORVO_SERIALISABLE(TCustomParametre, TObjetSerialisable)

public:
    explicit TCustomParametre(bool libererAZero) : TObjetSerialisable(libererAZero) {}
    // The virtual constructor of the factories.
    TCustomParametre(const QString& nom, bool libererAZero) : TObjetSerialisable(libererAZero), FNom(nom) {}

    const QString& Nom() const { return FNom; }
    // A parameter read in its elements form comes without its name.
    void SetNom(const QString& nom) { FNom = nom; }
    bool LibererValeur() const { return FLibererValeur; }
    qint32 Attribut() const { return FAttribut; }

    // ---- forms
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void SerialiserElements(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserElements(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // The value alone; the formatter's result (-1 when it failed).
    virtual qint32 SerialiserValeur(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
    virtual qint32 DeserialiserValeur(IFormatter* formatter, TCustomFormatSerialisation& format);

    // Copies the name, and from a parameter of the same class the value and
    // LibererValeur (never for an object value); Attribut stays. Another
    // class raises EInvalidCast.
    virtual void Assigner(TCustomParametre& source);

    // ---- ICustomParametre
    QString GetNom() override { return FNom; }
    TCustomParametre* GetParametre() override { return this; }

    // ---- ITracable: the paragraph "classe" around the value's trace.
    bool GetTraceActive() override { return FTrace.Active(); }
    void SetTraceActive(bool active) override { FTrace.SetActive(active); }
    QString TracerEntete(TCustomTraceur* traceur) override;
    QString TracerContenu(bool complet, TCustomTraceur* traceur) override;
    QString Tracer(bool complet, TCustomTraceur* traceur) override;
    QString TracerTexte() override;

    // Attaches the factories of T (under IInstanciateur and
    // IInstanciateurParametre), then links T's value type and T.
    template <class T>
    static void DeclarerInstanciateurs(IMetaInfo* metaInfo);

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // Reads a value; on success clears the current one (under the current
    // flag), keeps the new one and corrects `libererValeur`, the flag to
    // take, for an object value: owned when one was read.
    virtual qint32 RemplacerValeur(IFormatter* formatter, TCustomFormatSerialisation& format, bool& libererValeur) = 0;
    // Takes the value of a parameter of the same class; false for another.
    virtual bool CopierValeur(TCustomParametre& source) = 0;

    QString FNom;
    bool FLibererValeur = false;
    qint32 FAttribut = 0;

private:
    TTraceObjet FTrace;
};

// The parameter class of values of type T with the method class M.
template <class T, class M>
class TParametre_ : public TCustomParametre {
public:
    using TypeValeur = T;
    using Methodes = M;

    using TCustomParametre::TCustomParametre;
    ~TParametre_() override { M::Vider(FValeur, FLibererValeur); }

    T GetValeur() const { return FValeur; }
    // Clears the current value (an owned object is freed) and keeps the new
    // one under the same LibererValeur: a parameter that owns its object owns
    // the next one too. The same object again changes nothing.
    void SetValeur(T valeur) {
        if constexpr (std::is_pointer_v<T>)
            if (valeur == FValeur) return;
        M::Vider(FValeur, FLibererValeur);
        FValeur = std::move(valeur);
    }

    static Ref<IMetaInfo> DeclarerMetaInfoType() { return M::DeclarerMetaInfo(); }

    qint32 SerialiserValeur(IFormatter* formatter, TCustomFormatSerialisation& format) override {
        return M::Serialiser(FValeur, formatter, format);
    }

    QString TracerEntete(TCustomTraceur* traceur) override {
        return GetTraceActive() ? M::Tracer(FValeur, false, traceur) : QString();
    }

protected:
    qint32 RemplacerValeur(IFormatter* formatter, TCustomFormatSerialisation& format, bool& libererValeur) override {
        T lu{};
        const qint32 n = M::Deserialiser(formatter, format, lu);
        if (n < 0) return n;
        M::Vider(FValeur, FLibererValeur);
        FValeur = std::move(lu);
        if constexpr (std::is_pointer_v<T>) libererValeur = FValeur != nullptr;
        return n;
    }

    bool CopierValeur(TCustomParametre& source) override {
        auto* autre = dynamic_cast<TParametre_*>(&source);
        if (!autre) return false;
        if (autre == this) return true;
        M::Vider(FValeur, FLibererValeur);
        FValeur = autre->FValeur;
        FLibererValeur = std::is_pointer_v<T> ? false : autre->FLibererValeur;
        return true;
    }

private:
    T FValeur{};
};

// The factory of the parameter class T: parameters freed at zero references.
template <class T>
class TInstanciateurParametre : public TCustomInstanciateur, public virtual IInstanciateurParametre {
public:
    TInstanciateurParametre() : TCustomInstanciateur(T::ClasseStatique()) {}

    // With an empty name; its reader holds it by reference.
    TObject* CreerInstance() override {
        if constexpr (std::is_abstract_v<T>)
            return nullptr;
        else
            return T::CreerVirtuel(QString(), true);
    }
    Ref<ICustomParametre> CreerParametre(const QString& nom) override {
        if constexpr (std::is_abstract_v<T>)
            return {};
        else
            return Ref<ICustomParametre>(T::CreerVirtuel(nom, true));
    }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IInstanciateurParametre>(this, iid, obj) ||
               TCustomInstanciateur::ChercherInterface(iid, obj);
    }
};

template <class T>
void TCustomParametre::DeclarerInstanciateurs(IMetaInfo* metaInfo) {
    // An extension has one container: each GUID gets its own factory.
    metaInfo->AjouterExtension(IInstanciateur::IID, Creer<TInstanciateurParametre<T>>());
    metaInfo->AjouterExtension(IInstanciateurParametre::IID, Creer<TInstanciateurParametre<T>>());
    if constexpr (!std::is_abstract_v<T>)
        LierTypeEtClasseParametre(Caster<IMetaInfoClasse>(metaInfo).get(), T::DeclarerMetaInfoType());
}
