#pragma once
// The forms of commands in command files: the current one, which is written
// and read, and two older ones, only read. An object that offers the form's
// interface writes and reads itself through it; any other object goes in
// its complete form, with the format passed on to its values.

#include "Objets/Serialisation/FormatSerialisation.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(FormatsFichierCommandes, EcritureAncienFormat,
                      u"L'écriture dans un ancien format n'est pas supportée")

struct IFSFichierCommandes : virtual IInterface {
    ORVO_GUID("{E6ADD6D5-013E-48E1-A802-9EACCB18B426}")
    virtual void EcrireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
    virtual void LireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
};

// The older forms, read only.
struct IFSFichierCommandesPlusFormat : virtual IInterface {
    ORVO_GUID("{0AC4070A-43C5-4752-BCAE-F31F25003DDD}")
    virtual void LirePlusFormat(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
};
struct IFSFichierCommandesAvantArticleNetXiSerialise : virtual IInterface {
    ORVO_GUID("{7200DF01-7484-4F81-9318-53C7E8302601}")
    virtual void LireAvantArticleNetXiSerialise(IFormatter* formatter, TCustomFormatSerialisation& format) = 0;
};

class TFSFichierCommandes : public TFSComplet {
    ORVO_CLASSE(TFSFichierCommandes, TFSComplet)

public:
    void Serialiser(IInterface* objet, IFormatter* formatter) override;
    void Deserialiser(IInterface* objet, IFormatter* formatter) override;

    static TFSFichierCommandes& Instance();
};

// Writing raises FormatsFichierCommandes_RS_EcritureAncienFormat.
class TFSFichierCommandesPlusFormat : public TFSFichierCommandes {
    ORVO_CLASSE(TFSFichierCommandesPlusFormat, TFSFichierCommandes)

public:
    void Serialiser(IInterface* objet, IFormatter* formatter) override;
    void Deserialiser(IInterface* objet, IFormatter* formatter) override;

    static TFSFichierCommandesPlusFormat& Instance();
};

class TFSFichierCommandesAvantArticleNetXiSerialise : public TFSFichierCommandes {
    ORVO_CLASSE(TFSFichierCommandesAvantArticleNetXiSerialise, TFSFichierCommandes)

public:
    void Serialiser(IInterface* objet, IFormatter* formatter) override;
    void Deserialiser(IInterface* objet, IFormatter* formatter) override;

    static TFSFichierCommandesAvantArticleNetXiSerialise& Instance();
};

// Gives the three formats their class meta-information, so that streams can name them.
void DeclarerFormatsFichierCommandes();
