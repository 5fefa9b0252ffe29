#pragma once
// Exceptions that travel over the network: written as their class name then
// their message. They answer interface queries so that formatters can write
// and read them, but are not counted: the exception machinery owns them
// (thrown by value), or the code that read one owns the heap object it got
// and raises it again with Relancer(). The one exception: an instance that a
// factory hands back as an interface belongs to its references.

#include "Objets/Serialisation/ObjetSerialisable.h"

#include "Plateforme/Rtl/Exceptions.h"

// Declares a serialisable exception class: ORVO_EXCEPTION (clone and re-raise
// keep the class) plus the serialisable class operations.
#define ORVO_EXCEPTION_SERIALISABLE(Nom, ParentClasse) \
    ORVO_EXCEPTION(Nom, ParentClasse)                  \
    ORVO_OPERATIONS_SERIALISABLES(Nom)

class EExceptionSerialisable : public Exception, public virtual IFSComplet, public virtual IAvecMetaInfoClasse {
    ORVO_EXCEPTION_SERIALISABLE(EExceptionSerialisable, Exception)

public:
    // Not counted (both answer 1), never freed through an interface, unless
    // handed over to its references.
    HRESULT QueryInterface(const TGUID& iid, void** obj) final;
    qint32 AddRef() final;
    qint32 Release() final;

    // Hands a heap exception over to the references to it: counted from now
    // on, it is freed by the last release. Its copies (raised or cloned) are
    // not counted.
    Ref<IInterface> ConfierAuxReferences();

    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

    // Attaches the factory of T (created with an empty message).
    template <class T>
    static void DeclarerInstanciateurs(IMetaInfo* metaInfo);

protected:
    // The class's own interfaces; overrides list theirs, then ask the parent.
    virtual bool ChercherInterface(const TGUID& iid, void** obj);

    template <class... I, class C>
    static bool ChercherParmi(C* objet, const TGUID& iid, void** obj) {
        return ((iid == I::IID ? (*obj = static_cast<I*>(objet), true) : false) || ...);
    }

private:
    // -1 while not counted; a copy starts not counted.
    struct TCompte {
        qint32 Valeur = -1;
        TCompte() = default;
        TCompte(const TCompte&) {}
        TCompte& operator=(const TCompte&) { return *this; }
    };
    TCompte FReferences;
};

// Factory of a serialisable exception class T, with an empty message.
template <class T>
class TInstanciateurExceptionSerialisable : public TCustomInstanciateur {
public:
    TInstanciateurExceptionSerialisable() : TCustomInstanciateur(T::ClasseStatique()) {}
    // The caller owns the instance.
    TObject* CreerInstance() override { return T::CreerVirtuel(QString()); }
    // The instance's own interface; it lives as long as the references to it.
    Ref<IInterface> CreerInterface() override { return T::CreerVirtuel(QString())->ConfierAuxReferences(); }
    TInstanceEtInterface CreerInstanceEtInterface() override { return InstanceEtInterface(T::CreerVirtuel(QString())); }
};

template <class T>
void EExceptionSerialisable::DeclarerInstanciateurs(IMetaInfo* metaInfo) {
    metaInfo->AjouterExtension(IInstanciateur::IID, Creer<TInstanciateurExceptionSerialisable<T>>());
}

// Declares the root exception class.
void DeclarerExceptionSerialisable();
