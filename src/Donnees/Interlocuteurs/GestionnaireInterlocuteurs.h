#pragma once
// The interlocutor manager, registered as a service by the application: the
// parties of the connections by key (a kind of party, or a connection
// ident). A component that receives an order looks its party up here.

#include "Donnees/Ordres/InterfaceInterlocuteur.h"
#include "Objets/Noyau/DictionnaireExtensions.h"
#include "Objets/Noyau/ObjetInterfacable.h"

#include <QHash>
#include <QList>

struct IGestionnaireInterlocuteurs : virtual IInterface {
    ORVO_GUID("{6AAF7AC2-78F7-4884-A0F7-A18F86661A73}")
    // Adds the party under each key in order; a key present already raises
    // (the keys before it stay added).
    virtual void Ajouter(const QList<qint32>& cles, const Ref<IInterlocuteur>& interlocuteur) = 0;
    // The party registered under the key; nil when none.
    virtual Ref<IInterlocuteur> Chercher(qint32 cle) = 0;
    virtual void Vider() = 0;
};

// The parties in one hash by key (constant-time per received order); it
// holds references to them. Freed at zero references.
class TGestionnaireInterlocuteurs : public TObjetInterfacable, public virtual IGestionnaireInterlocuteurs {
    ORVO_CLASSE(TGestionnaireInterlocuteurs, TObjetInterfacable)

public:
    TGestionnaireInterlocuteurs() : TObjetInterfacable(true) {}

    // A key present already raises EListError.
    void Ajouter(const QList<qint32>& cles, const Ref<IInterlocuteur>& interlocuteur) override;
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

// The registered manager; nil when none is registered.
inline Ref<IGestionnaireInterlocuteurs> GetGestionnaireInterlocuteurs() {
    return GetService<IGestionnaireInterlocuteurs>();
}
