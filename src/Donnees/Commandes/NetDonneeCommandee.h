#pragma once
// What a modification command needs of the network datum it changes, and
// of the context in which it is read: the datum's name, which command files
// and requests carry, the change applied, and the datum found again by that
// name. The network data implement the first, the serialisation context of
// a base the second.

#include "Objets/Serialisation/Formatter.h"
#include "Objets/Serialisation/Resultat.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(CommandeModification, NetDonneeInconnue_S,
                      u"La netdonnee %s n'est pas connue du contexte de lecture")

class TCommandeModification;

struct INetDonneeCommandee : virtual IInterface {
    ORVO_GUID("{766BCCD7-C684-4305-BC8B-8871043229FD}")
    virtual QString GetNomNetDonnee() = 0;
    // The datum's answer to the command; nil when it has nothing to say.
    virtual Ref<IResultat> AppliquerCommande(TCommandeModification& commande) = 0;
};

struct IContexteNetDonnees : virtual IInterface {
    ORVO_GUID("{DDF7D9EF-DF37-411A-A746-F17B8B276A72}")
    // The datum of that name, borrowed (its base owns it); raises when the
    // context does not know the name.
    virtual INetDonneeCommandee* ChercherNetDonnee(const QString& nom) = 0;
};

// The datum of that name in the formatter's context. A formatter without a
// context that knows network data raises
// CommandeModification_RS_NetDonneeInconnue_S.
INetDonneeCommandee* NetDonneeDuContexte(IFormatter* formatter, const QString& nom);
