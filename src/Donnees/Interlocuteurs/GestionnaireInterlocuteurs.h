#pragma once
// The interlocutor manager, registered as a service by the application: the
// parties of the connections by key (a kind of party, or a connection
// ident). A component that receives an order looks its party up here.

#include "Donnees/Ordres/InterfaceInterlocuteur.h"
#include "Objets/Noyau/DictionnaireExtensions.h"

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

// The registered manager; nil when none is registered.
inline Ref<IGestionnaireInterlocuteurs> GetGestionnaireInterlocuteurs() {
    return GetService<IGestionnaireInterlocuteurs>();
}
