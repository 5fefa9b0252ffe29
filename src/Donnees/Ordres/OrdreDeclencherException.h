#pragma once
// The command that carries an exception back to the side that sent an
// order, when treating that order raised: its treatment, and its Finaliser
// on the caller's side, raise the exception again, of its own class with
// its message.
//
// Request and reply: the order's part, then the exception as an object (its
// class name, then its content); reading requires an EExceptionSerialisable
// and raises EInvalidCast for anything else, nil included.

#include "Donnees/Ordres/OrdreReseau.h"
#include "Objets/Serialisation/ExceptionSerialisable.h"

class TOrdreDeclencherException : public TCommandeReseau {
    ORVO_SERIALISABLE(TOrdreDeclencherException, TCommandeReseau)

public:
    // The virtual constructor: the exception comes with the stream.
    explicit TOrdreDeclencherException(bool libererAZero) : TCommandeReseau(libererAZero) {}
    // Carries a copy of a serialisable exception; any other is carried as
    // an EExceptionSerialisable with its message.
    TOrdreDeclencherException(const Exception& exception, const Ref<IInterlocuteur>& interlocuteur);

    // Nil until one is given or read.
    const EExceptionSerialisable* GetException() const { return FException.get(); }

    // Empties the result and raises the exception.
    void Finaliser(Ref<IResultat>& resultat) override;

    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void SerialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    // Raises the exception.
    Ref<IResultat> Traiter() override;

private:
    void Declencher() const;
    void EcrireException(IFormatter* formatter, TCustomFormatSerialisation& format);
    void LireException(IFormatter* formatter, TCustomFormatSerialisation& format);

    Possede<EExceptionSerialisable> FException;
};

// Declares the class with its factory, so that a process reads it before
// it writes any.
void DeclarerOrdreDeclencherException();

// The reply that carries an exception back to the sender of an order: the
// exception order in reply form, written in the party's serialisation
// context when the party has one. Every side that answers with an exception
// builds it here.
struct TypeReponseException {
    QString NomClasse;
    QByteArray Octets;
};
TypeReponseException ReponseException(const Exception& exception, const Ref<IInterlocuteur>& interlocuteur);
