/*
 * Serialises a command that changes one named parameter set of a base. Both the commands file and
 * the network request write the base command's part first and then the same content through
 * EcrireContenu. They read it back in that order through LireContenu, so writer and reader stay
 * aligned. The parameter dictionary is optional and is created on first use by Parametres(), which
 * the reader and any caller filling the command both go through.
 */
#include "Donnees/NetParametresBase/CommandeModificationParametreBase.h"

#include "Objets/Serialisation/CustomFormatter.h"
#include "Objets/Serialisation/FormatSerialisation.h"

TCommandeModificationParametreBase::TCommandeModificationParametreBase(INetDonneeCommandee* netDonnee,
                                                                       const QString& nomParametres,
                                                                       qint32 operation,
                                                                       const TDictionnaireParametres& parametres,
                                                                       const Ref<IInterlocuteur>& interlocuteur)
    : TCommandeModification(netDonnee, interlocuteur),
      FNomParametres(nomParametres),
      FOperation(operation),
      FParametres(parametres) {}

Ref<IMetaInfo> TCommandeModificationParametreBase::MetaInfoAlias() {
    return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{D3580BD0-AD6B-4EFC-9406-D80C72135C16}"),
                                           QStringLiteral("MP"));
}

TDictionnaireParametres& TCommandeModificationParametreBase::Parametres() {
    // Created empty on the first call, so a command built by the reading constructor has no
    // dictionary until it is read or asked for.
    if (!FParametres) FParametres.emplace();
    return *FParametres;
}

void TCommandeModificationParametreBase::EcrireContenu(IFormatter* formatter) {
    formatter->WriteString(FNomParametres);
    formatter->WriteInteger(FOperation);
    // Without a dictionary, the count written is 0 and no parameter follows.
    const ICustomParametres parametres = FParametres ? FParametres->Parametres() : ICustomParametres();
    formatter->WriteInteger(qint32(parametres.size()));
    for (const Ref<ICustomParametre>& parametre : parametres) {
        formatter->WriteString(parametre->GetNom());
        // The name travels apart from the value and is put back on the parameter as it is read.
        formatter->WriteInterface(parametre.get(), TFSElements::Instance());
    }
}

void TCommandeModificationParametreBase::LireContenu(IFormatter* formatter) {
    QString nomParametres;
    qint32 operation = 0;
    qint32 nombre = 0;
    // Values are read into locals, and the fields are set only once the set name, operation and
    // count have all been read.
    if (!LectureReussie(formatter) || formatter->ReadString(nomParametres) < 0 ||
        formatter->ReadInteger(operation) < 0 || formatter->ReadInteger(nombre) < 0)
        return;
    // A name and a class name at least per parameter.
    formatter->VerifierNombreLu(nombre, 2 * qint32(sizeof(qint32)));
    FNomParametres = nomParametres;
    FOperation = operation;
    TDictionnaireParametres& parametres = Parametres();
    // Parameters read are added to the dictionary, which is created if absent; a failed read
    // returns with the parameters already added still in place.
    for (qint32 i = 0; i < nombre; ++i) {
        QString nom;
        if (formatter->ReadString(nom) < 0) return;
        Ref<IInterface> lu = formatter->ReadInterface(TFSElements::Instance());
        if (!LectureReussie(formatter)) return;
        const Ref<ICustomParametre> parametre = Supports<ICustomParametre>(lu.get());
        if (!parametre) {
            // The object read is passed to AbandonnerObjetLu before the cast error is raised.
            AbandonnerObjetLu(std::move(lu));
            throw EInvalidCast(MessagesRtl::InterfaceNonSupportee());
        }
        parametre->GetParametre()->SetNom(nom);
        parametres.Ajouter(parametre);
    }
}

void TCommandeModificationParametreBase::EcrireFichierCommandes(IFormatter* formatter,
                                                                TCustomFormatSerialisation& format) {
    // The base command's part comes before the content, in the same order that
    // LireFichierCommandes reads it.
    TCommandeModification::EcrireFichierCommandes(formatter, format);
    EcrireContenu(formatter);
}

void TCommandeModificationParametreBase::LireFichierCommandes(IFormatter* formatter,
                                                              TCustomFormatSerialisation& format) {
    TCommandeModification::LireFichierCommandes(formatter, format);
    LireContenu(formatter);
}

void TCommandeModificationParametreBase::SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TCommandeModification::SerialiserRequete(formatter, format);
    EcrireContenu(formatter);
}

void TCommandeModificationParametreBase::DeserialiserRequete(IFormatter* formatter,
                                                             TCustomFormatSerialisation& format) {
    TCommandeModification::DeserialiserRequete(formatter, format);
    LireContenu(formatter);
}

void DeclarerCommandeModificationParametreBase() {
    DeclarerCommandeModification<TCommandeModificationParametreBase>();
}
