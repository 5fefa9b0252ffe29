#pragma once
// The persistence given to a client-server table that has no network table.

#include "Donnees/XiClientServeur/XiClientServeur.h"

// The persistence of a table that has no network table: its idents are
// still given automatically.
class TPersistanceBidonPourIdentsAuto : public TObjetInterfacable, public virtual IPersistanceXi {
    ORVO_CLASSE(TPersistanceBidonPourIdentsAuto, TObjetInterfacable)

public:
    explicit TPersistanceBidonPourIdentsAuto(TXiClientServeur_& table) : TObjetInterfacable(true), FTable(table) {}

    // A refused creation gives its ident back and raises EExceptionCreationImpossible.
    quint32 Creer(void* donnees) override;
    // Raises EExceptionModificationImpossible when refused.
    void Modifier(quint32 numero, void* donnees) override;
    // Raises EExceptionArticleInexistant when refused.
    void Supprimer(quint32 numero) override;
    QString Nom() override { return FTable.ClassName() + QStringLiteral("_tmp"); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IPersistanceXi>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    TXiClientServeur_& FTable;  // borrowed
};
