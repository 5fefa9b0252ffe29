#pragma once
// Modification commands: every change made to a network base is also a
// command that names the network datum it changes and carries what
// changed, so that it can be appended to the base's files, replayed when
// they are read again and sent to the clients. Executing one has its datum
// apply it.
//
// Its part, after the order's request on the wire and alone in command
// files (TFSFichierCommandes), is the datum's name as one string; reading
// it finds the datum by that name in the formatter's context. A concrete
// command appends its own content to both and gives its short name:
//     class TCommandeModificationFiche : public TCommandeModification {
//         ORVO_SERIALISABLE(TCommandeModificationFiche, TCommandeModification)
//     public:
//         static Ref<IMetaInfo> MetaInfoAlias() { return TSingletonMetaInfo::GetMetaInfo(kGuid, "MF"); }
//     ...
// and its unit declares it with DeclarerCommandeModification<T>(), which
// also links the class to its short name.

#include "Donnees/Commandes/AliasCommande.h"
#include "Donnees/Commandes/FormatsFichierCommandes.h"
#include "Donnees/Commandes/NetDonneeCommandee.h"
#include "Donnees/Ordres/OrdreReseau.h"

ORVO_CHAINE_RESSOURCE(CommandeModification, SansNetDonnee_S, u"La commande %s ne désigne aucune netdonnee")

// Marks the modification commands.
struct ICommandeModification : virtual IInterface {
    ORVO_GUID("{95EC139C-9C47-4EE7-B5EA-D108B419A72D}")
};

// The commands that tell the clients of a change.
class TNotificationReseau : public TCommandeReseau {
    ORVO_SERIALISABLE(TNotificationReseau, TCommandeReseau)

public:
    using TCommandeReseau::TCommandeReseau;
};

class TCommandeModification : public TNotificationReseau,
                              public virtual IFSFichierCommandes,
                              public virtual IFSFichierCommandesPlusFormat,
                              public virtual IFSFichierCommandesAvantArticleNetXiSerialise,
                              public virtual ICommandeModification {
    ORVO_SERIALISABLE(TCommandeModification, TNotificationReseau)

public:
    // The virtual constructor: the datum comes with the stream.
    explicit TCommandeModification(bool libererAZero) : TNotificationReseau(libererAZero) {}
    // A command on the datum (borrowed: its base owns it) for the party.
    TCommandeModification(INetDonneeCommandee* netDonnee, const Ref<IInterlocuteur>& interlocuteur)
        : TNotificationReseau(interlocuteur), FNetDonnee(netDonnee) {}

    INetDonneeCommandee* GetNetDonnee() const { return FNetDonnee; }
    void SetNetDonnee(INetDonneeCommandee* netDonnee) { FNetDonnee = netDonnee; }

    // The datum's name. A command without a datum cannot be replayed:
    // writing it raises EExceptionEcritureCommande, so that no file or
    // request holds what cannot be read back.
    void EcrireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // Reads the name and finds the datum in the formatter's context.
    void LireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // Older forms: a text and a Boolean, or a Boolean, dropped before the
    // command's part.
    void LirePlusFormat(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void LireAvantArticleNetXiSerialise(IFormatter* formatter, TCustomFormatSerialisation& format) override;

    // The order's request, then the datum's name.
    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // The datum applies the command; without one the result is the error
    // CommandeModification_RS_SansNetDonnee_S.
    Ref<IResultat> Traiter() override;

private:
    void EcrireNomNetDonnee(IFormatter* formatter);
    void LireNomNetDonnee(IFormatter* formatter);

    INetDonneeCommandee* FNetDonnee = nullptr;
};

// Reads one command of a command file: an object in the format, which must
// be a modification command; anything else, nil included, is dropped and
// raises EInvalidCast. Nil when the read failed without raising (the
// formatter's status says why).
Possede<TCommandeModification> LireCommandeModification(
    IFormatter* formatter, TCustomFormatSerialisation& format = TFSFichierCommandes::Instance());

// Declares the command class T with its factories, then links it to its
// short name (T::MetaInfoAlias()) unless it has its link already.
template <class T>
Ref<IMetaInfoClasse> DeclarerCommandeModification() {
    TVerrouMetaInfo verrou;
    Ref<IMetaInfoClasse> metaInfo = T::DeclarerMetaInfoClasse();
    if (!Supports<IAvecAliasCommande>(metaInfo)) LierAliasCommande(metaInfo.get(), T::MetaInfoAlias());
    return metaInfo;
}
