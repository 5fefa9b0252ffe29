#pragma once
// A command that carries a list of commands, which it owns and treats in
// place one after the other; the notifications that the data server sends
// go in one.
//
// Request: the order's request, the number of commands (4-byte integer),
// then each command as an object (its class name, then its request). Reply:
// nothing, not even the result.

#include "Donnees/Ordres/OrdreReseau.h"

#include <vector>

class TCommandeReseauComposee : public TCommandeReseau {
    ORVO_SERIALISABLE(TCommandeReseauComposee, TCommandeReseau)

public:
    // The virtual constructor: a command, no party, no commands.
    explicit TCommandeReseauComposee(bool libererAZero) : TCommandeReseau(libererAZero) {}
    TCommandeReseauComposee(bool reponseAttendue, const Ref<IInterlocuteur>& interlocuteur);

    void Ajouter(Possede<TCommandeReseau> commande);
    qint32 Nombre() const { return qint32(FCommandes.size()); }
    TCommandeReseau& Commande(qint32 index) const;

    // Reading replaces the list; a stream element that is not a command
    // (nil included) raises EInvalidCast.
    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    // Each command executed in place, in order; each result that is not nil
    // goes under one TErreur without message, which is the result (nil when
    // every command gave nil).
    Ref<IResultat> Traiter() override;
    bool ParametreDansReponse(qint32) override { return false; }

private:
    std::vector<Possede<TCommandeReseau>> FCommandes;
};

class TNotificationsReseau : public TCommandeReseauComposee {
    ORVO_SERIALISABLE(TNotificationsReseau, TCommandeReseauComposee)

public:
    explicit TNotificationsReseau(bool libererAZero) : TCommandeReseauComposee(libererAZero) {}
    explicit TNotificationsReseau(const Ref<IInterlocuteur>& interlocuteur)
        : TCommandeReseauComposee(false, interlocuteur) {}
};

// Declares the two classes with their factories, so that a process reads
// them before it writes any.
void DeclarerCommandesReseauComposees();
