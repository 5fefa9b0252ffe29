#pragma once
// Serialisation formats: which view of an object a formatter writes or reads.
// A format has no state; each format class has one shared instance
// (TFSComplet::Instance(), ...) that callers pass along with the formatter.
// Formats derived elsewhere (request, reply, command journal) follow the
// same pattern and test the format they are given with InheritsFrom.

#include "Objets/Serialisation/Formatter.h"
#include "Objets/Noyau/ObjetInterfacable.h"

class TCustomFormatSerialisation : public TObjetInterfacable {
    ORVO_CLASSE(TCustomFormatSerialisation, TObjetInterfacable)

public:
    // Shared instances are owned by their class, never freed through a count.
    TCustomFormatSerialisation() : TObjetInterfacable(false) {}

    virtual void Serialiser(IInterface* objet, IFormatter* formatter) = 0;
    virtual void Deserialiser(IInterface* objet, IFormatter* formatter) = 0;

    // The format's Serialiser / Deserialiser on the object's IInterface; an
    // object without one is skipped. DeserialiserObjet reads into an existing
    // object (a reply into the order that was sent).
    static void SerialiserObjet(TCustomFormatSerialisation& format, TObject* objet, IFormatter* formatter);
    static void DeserialiserObjet(TCustomFormatSerialisation& format, TObject* objet, IFormatter* formatter);
};

// The object's whole content, through IFSComplet; nothing when it has none.
class TFSComplet : public TCustomFormatSerialisation {
    ORVO_CLASSE(TFSComplet, TCustomFormatSerialisation)

public:
    void Serialiser(IInterface* objet, IFormatter* formatter) override;
    void Deserialiser(IInterface* objet, IFormatter* formatter) override;

    static TFSComplet& Instance();
};

// The object's IFSElements view when it has one, else as TFSComplet.
class TFSElements : public TFSComplet {
    ORVO_CLASSE(TFSElements, TFSComplet)

public:
    void Serialiser(IInterface* objet, IFormatter* formatter) override;
    void Deserialiser(IInterface* objet, IFormatter* formatter) override;

    static TFSElements& Instance();
};

// Gives the two formats their class meta-information (no factories).
void DeclarerFormatsSerialisation();
