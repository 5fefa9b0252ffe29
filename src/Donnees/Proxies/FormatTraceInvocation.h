#pragma once
// The format that describes invocations in traces: an object that offers
// IFSTraceInfoInvocation writes its description (TracerInvocation), any
// other its complete form; reading does nothing.

#include "Objets/Serialisation/FormatSerialisation.h"

class TFSTraceInfoInvocation : public TFSComplet {
    ORVO_CLASSE(TFSTraceInfoInvocation, TFSComplet)

public:
    void Serialiser(IInterface* objet, IFormatter* formatter) override;
    void Deserialiser(IInterface*, IFormatter*) override {}

    static TFSTraceInfoInvocation& Instance();
};

// Gives the format its class meta-information, so that streams can name it.
void DeclarerFormatTraceInvocation();
