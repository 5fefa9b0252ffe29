#pragma once
// What a modification command needs of the network datum it changes: the
// datum's name, which command files and requests carry, and the change
// applied. The network data implement it; a command read finds its datum
// by that name among the objects of the formatter's serialisation context.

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

// The datum of that name in the formatter's context (borrowed: its base
// owns it). A formatter without context raises
// CommandeModification_RS_NetDonneeInconnue_S, a name the context does not
// know raises the context's EListError, an object of that name that is not
// a datum EInvalidCast.
INetDonneeCommandee* NetDonneeDuContexte(IFormatter* formatter, const QString& nom);
