#pragma once
// The first file of every base: it also carries the base parameters, in its
// "PARAM" section. Each kind of base derives its own, with its extension and
// its parameters; this one reads and writes none.

#include "Donnees/NetFichiers/NetFichier.h"

class TNetFichierParametres : public TNetFichier, public virtual INetFichierParametres {
    ORVO_CLASSE(TNetFichierParametres, TNetFichier)

public:
    using TNetFichier::TNetFichier;

    void LireParametres(IFormatter* formatter, Ref<IResultat>& resultat) override {
        Q_UNUSED(formatter);
        resultat = nullptr;
    }
    void EcrireParametres(IFormatter* formatter, Ref<IResultat>& resultat) override {
        Q_UNUSED(formatter);
        resultat = nullptr;
    }

    // The object that holds the base parameters (borrowed, set by the base).
    TObject* Parametres() const { return FParametres; }
    void SetParametres(TObject* parametres) { FParametres = parametres; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<INetFichierParametres>(this, iid, obj) || TNetFichier::ChercherInterface(iid, obj);
    }

private:
    TObject* FParametres = nullptr;
};
