#include "Donnees/Commandes/NetDonneeCommandee.h"

#include "Plateforme/Rtl/Format.h"

INetDonneeCommandee* NetDonneeDuContexte(IFormatter* formatter, const QString& nom) {
    const Ref<IContexteNetDonnees> contexte = Supports<IContexteNetDonnees>(formatter->GetContexte());
    INetDonneeCommandee* donnee = contexte ? contexte->ChercherNetDonnee(nom) : nullptr;
    if (!donnee) throw Exception(Format(CommandeModification_RS_NetDonneeInconnue_S.Texte(), {nom}));
    return donnee;
}
