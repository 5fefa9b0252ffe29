#pragma once
// Results of operations that can fail, locally or across the network: a tree
// of neutral results, errors and cancellations. A result can be raised as an
// EResultat (EResultatAnnulation for cancellations) that carries it.
// Results always free themselves at their last reference, whoever made them:
// hold them in Ref<IResultat>, and read them with ReadInterface.

#include "Objets/Serialisation/ExceptionSerialisable.h"
#include "Objets/Serialisation/ObjetSerialisable.h"

#include "Plateforme/Rtl/Format.h"

#include <QList>
#include <initializer_list>

struct IResultat;
using TableauResultats = QList<Ref<IResultat>>;

struct IResultat : virtual IInterface {
    ORVO_GUID("{AC15BF1D-9D54-4066-8558-52E28EF62EC8}")
    virtual QString GetMessage() = 0;
    virtual bool EstErreur() = 0;
    virtual bool EstAnnulation() = 0;
    virtual qint32 GetNombreResultats() = 0;
    // The direct children, in the order they were added.
    virtual TableauResultats GetResultats() = 0;
    // Every descendant, depth first, each child before its own children.
    virtual TableauResultats GetTousLesResultats() = 0;
    // Raises EResultatAnnulation for a cancellation, else EResultat.
    [[noreturn]] virtual void Declencher() = 0;
    // A nil child is ignored.
    virtual void AjouterResultat(const Ref<IResultat>& enfant) = 0;
    // Makes this result a child of the parent; a nil parent is ignored.
    virtual void AjouterAuResultat(const Ref<IResultat>& parent) = 0;
};

struct IErreur : virtual IResultat {
    ORVO_GUID("{7EDE7C0D-59E9-48A2-9F86-DB5750D81117}")
    // Adds this error under the root, which becomes a new TErreur with the
    // message when it is nil.
    virtual void AjouterAErreur(Ref<IErreur>& racine, const QString& message) = 0;
};

struct IExceptionAvecResultat : virtual IInterface {
    ORVO_GUID("{C275F90D-68F5-418E-82DF-A3280560C496}")
    virtual Ref<IResultat> GetResultat() = 0;
};

// A neutral result; the base of errors.
class TResultat : public TObjetSerialisable, public virtual IResultat {
    ORVO_SERIALISABLE(TResultat, TObjetSerialisable)

public:
    // The virtual constructor: free at zero whatever it is asked.
    explicit TResultat(bool libererAZero = true);

    QString GetMessage() override { return {}; }
    bool EstErreur() override { return false; }
    bool EstAnnulation() override { return false; }
    qint32 GetNombreResultats() override { return qint32(FResultats.size()); }
    TableauResultats GetResultats() override { return FResultats; }
    TableauResultats GetTousLesResultats() override;
    [[noreturn]] void Declencher() override;
    void AjouterResultat(const Ref<IResultat>& enfant) override;
    void AjouterAuResultat(const Ref<IResultat>& parent) override;

    // The count of children, then each child as an object.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    TableauResultats FResultats;
};

class TErreur_ : public TResultat, public virtual IErreur {
    ORVO_SERIALISABLE(TErreur_, TResultat)

public:
    using TResultat::TResultat;

    bool EstErreur() override { return true; }
    void AjouterAErreur(Ref<IErreur>& racine, const QString& message) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
};

// An error with its message.
class TErreur : public TErreur_ {
    ORVO_SERIALISABLE(TErreur, TErreur_)

public:
    explicit TErreur(bool libererAZero = true) : TErreur_(libererAZero) {}
    explicit TErreur(const QString& message) : FMessage(message) {}
    // Literals would otherwise pick the Boolean constructor.
    explicit TErreur(const char16_t* message) : TErreur(QString::fromUtf16(message)) {}
    explicit TErreur(const char* message) : TErreur(QString::fromUtf8(message)) {}

    QString GetMessage() override { return FMessage; }

    // The result's content, then the message.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

private:
    QString FMessage;
};

class TErreurAnnulation : public TErreur {
    ORVO_SERIALISABLE(TErreurAnnulation, TErreur)

public:
    using TErreur::TErreur;

    bool EstAnnulation() override { return true; }
};

// The exception that carries a result; its message is the result's.
class EResultat : public EExceptionSerialisable, public virtual IExceptionAvecResultat {
    ORVO_EXCEPTION_SERIALISABLE(EResultat, EExceptionSerialisable)

public:
    // The virtual constructor of results' exceptions; no result, no message.
    explicit EResultat(const Ref<IResultat>& resultat);

    Ref<IResultat> GetResultat() override { return FResultat; }
    // The carried result becomes a child of the parent, and the parent the
    // carried result (its message with it). A nil parent changes nothing.
    void AjouterResultatParent(const Ref<IResultat>& parent);

    // The message, then the carried result as an object.
    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

    template <class T>
    static void DeclarerInstanciateurs(IMetaInfo* metaInfo);

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    Ref<IResultat> FResultat;
};

class EResultatAnnulation : public EResultat {
    ORVO_EXCEPTION_SERIALISABLE(EResultatAnnulation, EResultat)
};

// Factory of EResultat and its descendants: created with no result.
template <class T>
class TInstanciateurEResultat : public TCustomInstanciateur {
public:
    TInstanciateurEResultat() : TCustomInstanciateur(T::ClasseStatique()) {}
    TObject* CreerInstance() override { return T::CreerVirtuel(Ref<IResultat>()); }
    TInstanceEtInterface CreerInstanceEtInterface() override {
        return InstanceEtInterface(T::CreerVirtuel(Ref<IResultat>()));
    }
};

template <class T>
void EResultat::DeclarerInstanciateurs(IMetaInfo* metaInfo) {
    metaInfo->AjouterExtension(IInstanciateur::IID, Creer<TInstanciateurEResultat<T>>());
}

// Chaining: building one error tree while collecting outcomes. A nil source
// changes nothing, the root included. Otherwise a nil root first becomes a
// new TErreur with the text (the format filled with the arguments), then the
// source is added under the root. The variants taking an IInterface raise
// EInvalidCast, root untouched, for a source that is not a result.
void ChainerErreur(const Ref<IInterface>& source, Ref<IErreur>& racine, const QString& texte);
void ChainerErreurFormat(const Ref<IInterface>& source, Ref<IErreur>& racine, const QString& format,
                         std::initializer_list<TVarRec> arguments);
void ChainerErreurTexte(const Ref<IResultat>& source, Ref<IErreur>& racine, const QString& texte);
void ChainerResultatFormat(const Ref<IResultat>& source, Ref<IErreur>& racine, const QString& format,
                           std::initializer_list<TVarRec> arguments);

// Declares the results, errors and their exceptions with their factories.
void DeclarerResultat();
