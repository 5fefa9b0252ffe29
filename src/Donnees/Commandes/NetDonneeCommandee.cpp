/*
 * Resolves a datum name read from a stream to a network datum among the formatter's context
 * objects. It raises when there is no context or when the object found is not a datum.
 */
#include "Donnees/Commandes/NetDonneeCommandee.h"

#include "Plateforme/Rtl/Exceptions.h"
#include "Plateforme/Rtl/Format.h"

INetDonneeCommandee* NetDonneeDuContexte(IFormatter* formatter, const QString& nom) {
    const Ref<IContexteSerialisation> contexte = formatter->GetContexte();
    if (!contexte) throw Exception(Format(CommandeModification_RS_NetDonneeInconnue_S.Texte(), {nom}));
    // A nil object from the context also fails this cast and raises EInvalidCast.
    auto* donnee = dynamic_cast<INetDonneeCommandee*>(contexte->GetObjet(nom));
    if (!donnee) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    return donnee;
}
