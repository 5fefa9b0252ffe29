#pragma once
// The parties by key, as the application's interlocutor manager keeps them.

#include "Donnees/Interlocuteurs/GestionnaireInterlocuteurs.h"

#include <QHash>

namespace essai_ordres {

class TGestionnaireEssai : public TObjetInterfacable, public virtual IGestionnaireInterlocuteurs {
    ORVO_CLASSE(TGestionnaireEssai, TObjetInterfacable)

public:
    TGestionnaireEssai() : TObjetInterfacable(true) {}
    void Ajouter(const QList<qint32>& cles, const Ref<IInterlocuteur>& interlocuteur) override {
        for (qint32 cle : cles) FInterlocuteurs.insert(cle, interlocuteur);
    }
    Ref<IInterlocuteur> Chercher(qint32 cle) override { return FInterlocuteurs.value(cle); }
    void Vider() override { FInterlocuteurs.clear(); }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IGestionnaireInterlocuteurs>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    QHash<qint32, Ref<IInterlocuteur>> FInterlocuteurs;
};

}  // namespace essai_ordres
