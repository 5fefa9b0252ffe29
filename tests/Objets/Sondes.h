/*
 * Declares two probe interfaces, each with its own GUID, and three classes that implement them on
 * TObjetInterfacable or its extensible variant. Each class's ChercherInterface answers its own
 * interface first and then defers to its base, so TAutreSonde answers both ISonde and IAutreSonde.
 * Destructors increment a counter owned by the test, which lets tests see when an object is freed.
 */
#pragma once
// Small interfaced classes shared by the object-model tests.

#include "Objets/Noyau/ObjetInterfacableExtensible.h"

struct ISonde : virtual IInterface {
    ORVO_GUID("{0D7F3B38-7A10-4F52-9A0E-3C1D2E4F5A61}")
    virtual int Valeur() = 0;
};

struct IAutreSonde : virtual IInterface {
    ORVO_GUID("{6B1E5C47-2D39-4E8A-8F01-7A2B3C4D5E6F}")
    virtual int AutreValeur() = 0;
};

// Counts its destructions in a counter owned by the test.
class TSonde : public TObjetInterfacable, public virtual ISonde {
    ORVO_CLASSE(TSonde, TObjetInterfacable)

public:
    // libererAZero goes straight to the base, and detruits may be null, in which case nothing is
    // counted.
    TSonde(bool libererAZero, int* detruits, int valeur = 0)
        : TObjetInterfacable(libererAZero), FDetruits(detruits), FValeur(valeur) {}
    TSonde(IInterface* conteneur, bool libererAZero, int* detruits)
        : TObjetInterfacable(conteneur, libererAZero), FDetruits(detruits) {}
    ~TSonde() override {
        if (FDetruits) ++*FDetruits;
    }
    int Valeur() override { return FValeur; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<ISonde>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    int* FDetruits;
    int FValeur;
};

class TAutreSonde : public TSonde, public virtual IAutreSonde {
    ORVO_CLASSE(TAutreSonde, TSonde)

public:
    using TSonde::TSonde;
    // Returns 2 where TSondeExtensible returns 7, so a test can tell which object answered
    // IAutreSonde.
    int AutreValeur() override { return 2; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IAutreSonde>(this, iid, obj) || TSonde::ChercherInterface(iid, obj);
    }
};

class TSondeExtensible : public TObjetInterfacableExtensible, public virtual IAutreSonde {
    ORVO_CLASSE(TSondeExtensible, TObjetInterfacableExtensible)

public:
    TSondeExtensible(bool libererAZero, int* detruits) : TObjetInterfacableExtensible(libererAZero), FDetruits(detruits) {}
    ~TSondeExtensible() override {
        if (FDetruits) ++*FDetruits;
    }
    int AutreValeur() override { return 7; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        // Answers IAutreSonde itself before deferring to the extensible base, which the tests show
        // also answers the GUIDs of attached extensions.
        return ChercherParmi<IAutreSonde>(this, iid, obj) || TObjetInterfacableExtensible::ChercherInterface(iid, obj);
    }

private:
    int* FDetruits;
};
