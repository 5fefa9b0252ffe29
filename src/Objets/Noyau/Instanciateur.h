#pragma once
// Class factories: attached to a class's meta-information under the GUID of
// the factory interface they implement, they create instances by class name.

#include "Objets/Noyau/ObjetInterfacable.h"

// A fresh instance seen two ways: the object, which the caller owns unless it
// frees at zero, and the same object as its IInterface (nil for a plain
// object), not counted.
struct TInstanceEtInterface {
    TObject* Instance = nullptr;
    IInterface* Interface = nullptr;
};

struct IInstanciateur : virtual IInterface {
    ORVO_GUID("{5449CB8D-ED4A-4D07-BB78-D8E2E1175E9C}")
    // A new instance that the caller owns (or references, when it frees at zero).
    virtual TObject* CreerInstance() = 0;
    virtual Ref<IInterface> CreerInterface() = 0;
    // CreerInstance with the instance's IInterface beside it: readers need
    // both, and the factory knows the class where a reader would have to
    // search the object for it.
    virtual TInstanceEtInterface CreerInstanceEtInterface() = 0;
};

class TCustomInstanciateur : public TObjetInterfacable, public virtual IInstanciateur {
    ORVO_CLASSE(TCustomInstanciateur, TObjetInterfacable)

public:
    explicit TCustomInstanciateur(TClass classe) : TObjetInterfacable(true), FClasse(classe) {}
    TClass Classe() const { return FClasse; }

    TObject* CreerInstance() override = 0;
    // The instance's IInterface; nil when no instance or no interface.
    Ref<IInterface> CreerInterface() override;
    // CreerInstance, its IInterface searched for; factories that know the
    // class of their instances answer it directly (InstanceEtInterface).
    TInstanceEtInterface CreerInstanceEtInterface() override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // An instance of a known class with its IInterface, without a search.
    template <class C>
    static TInstanceEtInterface InstanceEtInterface(C* instance) {
        return {instance, instance};
    }

private:
    TClass FClasse;
};

// The factory of a class T whose instances are made by a callable (usually
// a lambda calling Creer<T>(...)).
template <class Fabrique>
class TInstanciateurFonction : public TCustomInstanciateur {
public:
    TInstanciateurFonction(TClass classe, Fabrique fabrique) : TCustomInstanciateur(classe), FFabrique(fabrique) {}
    TObject* CreerInstance() override { return FFabrique(); }

private:
    Fabrique FFabrique;
};
