/*
 * Serialises and treats the commands that tell a server which base a connection has loaded or
 * unloaded. The request fields follow the base order's in a fixed sequence that the reading side
 * must mirror. Treatment passes them to the registered loading server and does nothing when none
 * is registered.
 */
#include "Donnees/Interlocuteurs/CommandesChargementBase.h"

TCommandeModificationChargementBase::TCommandeModificationChargementBase(const Ref<IInterlocuteur>& interlocuteur,
                                                                         qint32 identConnexion,
                                                                         TypeGenreBaseDemandee etat,
                                                                         const QString& texte)
    : TCommandeReseau(interlocuteur), FIdentConnexion(identConnexion), FTexte(texte), FEtat(etat) {}

void TCommandeModificationChargementBase::SerialiserRequete(IFormatter* formatter,
                                                            TCustomFormatSerialisation& format) {
    TCommandeReseau::SerialiserRequete(formatter, format);
    formatter->WriteInteger(FIdentConnexion);
    formatter->WriteString(FTexte);
    // The kind goes out as an Int32; DeserialiserRequete reads the same three fields in this same
    // order.
    formatter->WriteInteger(qint32(FEtat));
}

void TCommandeModificationChargementBase::DeserialiserRequete(IFormatter* formatter,
                                                              TCustomFormatSerialisation& format) {
    TCommandeReseau::DeserialiserRequete(formatter, format);
    qint32 etat = 0;
    // A failed read stops here: fields read before the failure keep their new value, and FEtat
    // keeps its old one.
    if (!LectureReussie(formatter) || formatter->ReadInteger(FIdentConnexion) < 0 ||
        formatter->ReadString(FTexte) < 0 || formatter->ReadInteger(etat) < 0)
        return;
    // A kind outside GBD_Nul to GBD_BaseSauvegarde is refused through the formatter.
    if (etat < GBD_Nul || etat > GBD_BaseSauvegarde) formatter->RefuserValeurHorsEtendue();
    FEtat = TypeGenreBaseDemandee(etat);
}

Ref<IResultat> TCommandeModificationChargementBase::Traiter() {
    if (const Ref<IServeurChargementBase> serveur = GetServeurChargementBase())
        serveur->SignalerChargementBase(FIdentConnexion, FEtat, FTexte);
    // Neither command answers a result.
    return nullptr;
}

Ref<IResultat> TCommandeSignalerDechargementBase::Traiter() {
    // The connection is the one the command came from; GBD_Nul with an empty text means no base is
    // loaded.
    if (const Ref<IServeurChargementBase> serveur = GetServeurChargementBase())
        serveur->SignalerChargementBase(GetIdentConnexionSource(), GBD_Nul, QString());
    return nullptr;
}

// Registers the class meta-information of each command.
void DeclarerCommandeModificationChargementBase() { TCommandeModificationChargementBase::DeclarerMetaInfoClasse(); }
void DeclarerCommandeSignalerDechargementBase() { TCommandeSignalerDechargementBase::DeclarerMetaInfoClasse(); }
