#pragma once
// The request and reply forms of network orders. An object that offers the
// form's interface writes and reads that part of itself; any other object
// goes in its complete form, with the format passed on to its values, so
// that an order held in a parameter or a list travels in the same form.

#include "Objets/Serialisation/FormatSerialisation.h"

struct IFSModeRequete : virtual IInterface {
    ORVO_GUID("{3F828176-B7DA-4D94-90E9-EB1D10C367B5}")
    virtual void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
    virtual void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
};

struct IFSModeReponse : virtual IInterface {
    ORVO_GUID("{6B787D55-DE66-44C9-B1AD-CD53F57D8B4D}")
    virtual void SerialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
    virtual void DeserialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
};

class TFSModeRequete : public TFSComplet {
    ORVO_CLASSE(TFSModeRequete, TFSComplet)

public:
    void Serialiser(IInterface* objet, IFormatter* formatter) override;
    void Deserialiser(IInterface* objet, IFormatter* formatter) override;

    static TFSModeRequete& Instance();
};

class TFSModeReponse : public TFSComplet {
    ORVO_CLASSE(TFSModeReponse, TFSComplet)

public:
    void Serialiser(IInterface* objet, IFormatter* formatter) override;
    void Deserialiser(IInterface* objet, IFormatter* formatter) override;

    static TFSModeReponse& Instance();
};

// Gives the two formats their class meta-information, so that streams can name them.
void DeclarerFormatsOrdres();
