#pragma once
// A change of one parameter set of a base ("MP"): the set's name, the
// operation and the parameters it carries. After the part of every
// modification command, in network orders and in every journal form:
//     set name (String) | operation (Integer) | n (Integer) |
//     n times: parameter name (String), the parameter (an interface in
//     the format TFSElements: its class name, then its value)
// The parameters are written in name order.

#include "Donnees/Commandes/CommandeModification.h"
#include "Objets/Parametres/DictionnaireParametres.h"

#include <optional>

class TCommandeModificationParametreBase : public TCommandeModification {
    ORVO_SERIALISABLE(TCommandeModificationParametreBase, TCommandeModification)

public:
    explicit TCommandeModificationParametreBase(bool libererAZero) : TCommandeModification(libererAZero) {}
    // The change of the set `nomParametres` of the datum (borrowed).
    TCommandeModificationParametreBase(INetDonneeCommandee* netDonnee, const QString& nomParametres,
                                       qint32 operation, const TDictionnaireParametres& parametres,
                                       const Ref<IInterlocuteur>& interlocuteur = nullptr);

    static Ref<IMetaInfo> MetaInfoAlias();

    const QString& NomParametres() const { return FNomParametres; }
    qint32 Operation() const { return FOperation; }
    // Empty until parameters are given or read.
    TDictionnaireParametres& Parametres();

    void EcrireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // A parameter that is not an ICustomParametre raises EInvalidCast.
    void LireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;

private:
    void EcrireContenu(IFormatter* formatter);
    void LireContenu(IFormatter* formatter);

    QString FNomParametres;
    qint32 FOperation = 0;
    std::optional<TDictionnaireParametres> FParametres;
};

void DeclarerCommandeModificationParametreBase();
