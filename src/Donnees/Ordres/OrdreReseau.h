#pragma once
// Network orders: what the sides of the system ask of each other. An order
// is found at the receiving end by its class name; its published properties
// are its arguments, held as typed parameters, and parameter 0 of every
// order is its result (ResultatTraiter):
//     class TOrdreLireFiche : public TOrdreReseau {
//         ORVO_SERIALISABLE(TOrdreLireFiche, TOrdreReseau)
//         ORVO_PROPRIETES(TOrdreLireFiche, ORVO_PROPRIETE(1, Numero, qint32, true, GetNumero, SetNumero))
//     ...
// On the wire an order is an object: its upper-cased class name, then its
// request part (TFSModeRequete: the Synchrone flag as one byte, then every
// parameter but the result in its complete form) or its reply part
// (TFSModeReponse: the result parameter in its complete form). A class
// changes which parameters travel with ParametreDansRequete and
// ParametreDansReponse, or adds to the parts.
//
// Executing an order chooses its behaviour (ComportementsCS.h): treated in
// place, sent and awaited, or sent without waiting. Synchrone tells, for
// the length of one execution, whether a reply is expected; the receiving
// side reads it from the request and answers when it is set.

#include "Donnees/Ordres/ComportementsCS.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Donnees/Ordres/InterfaceInterlocuteur.h"
#include "Objets/Parametres/Serializable.h"

struct IComportementLocal : virtual IInterface {
    ORVO_GUID("{388BA9D1-8568-4F44-BC4B-4B18DEDAA09C}")
    // Treats the order in place; its result is also kept as parameter 0.
    virtual Ref<IResultat> ExecuterLocalement() = 0;
};

class TOrdreReseau : public TSerializable,
                     public virtual IComportementLocal,
                     public virtual IFSModeReponse,
                     public virtual IFSModeRequete {
    ORVO_SERIALISABLE(TOrdreReseau, TSerializable)
    ORVO_PROPRIETES(TOrdreReseau, ORVO_PROPRIETE(0, ResultatTraiter, Ref<IResultat>, true, GetResultatTraiter,
                                                 SetResultatTraiter))

public:
    // The virtual constructor, by which the receiving side creates an order
    // from its class name: no party yet.
    explicit TOrdreReseau(bool libererAZero);
    // An order of the party (nil allowed), owned by its creator.
    explicit TOrdreReseau(const Ref<IInterlocuteur>& interlocuteur);

    Ref<IInterlocuteur> GetInterlocuteur() const { return FInterlocuteur; }
    void SetInterlocuteur(const Ref<IInterlocuteur>& interlocuteur) { FInterlocuteur = interlocuteur; }
    // True for an order, false for a command.
    bool GetReponseAttendue() const { return FReponseAttendue; }
    bool GetSynchrone() const { return FSynchrone; }
    // The connection the order came from, set by the receiving side.
    qint32 GetIdentConnexionSource() const { return FIdentConnexionSource; }
    void SetIdentConnexionSource(qint32 ident) { FIdentConnexionSource = ident; }

    Ref<IResultat> GetResultatTraiter() const;
    void SetResultatTraiter(const Ref<IResultat>& resultat);

    // Executes the order with the behaviour given, else its party's; with
    // neither, nothing happens and the result is nil. For the length of the
    // call Synchrone is ReponseAttendue or (the behaviour is the synchronous
    // one); its previous value comes back afterwards, also when the call
    // raises. The special authorisations go down to the transport unchanged.
    virtual Ref<IResultat> Executer(TComportementCS* comportement, qint32 autorisationsSpeciales);
    // AvantTraiter, Traiter, its result kept as parameter 0, ApresTraiter.
    Ref<IResultat> ExecuterLocalement() override;
    // On the caller's side once the reply is read into the order: empties
    // the result given.
    virtual void Finaliser(Ref<IResultat>& resultat);

    // Request: Synchrone as a Boolean, then each parameter that
    // ParametreDansRequete names, in order, through the format. Reading sets
    // Synchrone. Reply: each parameter that ParametreDansReponse names.
    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void SerialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // The order's work.
    virtual Ref<IResultat> Traiter() = 0;
    // Every parameter but 0 travels with the request; parameter 0 alone with the reply.
    virtual bool ParametreDansRequete(qint32 index) { return index != 0; }
    virtual bool ParametreDansReponse(qint32 index) { return index == 0; }
    virtual void AvantTraiter() {}
    virtual void ApresTraiter() {}

    void SetReponseAttendue(bool reponseAttendue) { FReponseAttendue = reponseAttendue; }

private:
    void SerialiserParametres(IFormatter* formatter, TCustomFormatSerialisation& format,
                              bool (TOrdreReseau::*retenir)(qint32));
    void DeserialiserParametres(IFormatter* formatter, TCustomFormatSerialisation& format,
                                bool (TOrdreReseau::*retenir)(qint32));

    Ref<IInterlocuteur> FInterlocuteur;
    bool FReponseAttendue = true;
    bool FSynchrone = false;
    qint32 FIdentConnexionSource = 0;
};

// A command: an order that expects no reply unless it is sent synchronously,
// however it is made.
class TCommandeReseau : public TOrdreReseau {
    ORVO_SERIALISABLE(TCommandeReseau, TOrdreReseau)

public:
    explicit TCommandeReseau(bool libererAZero) : TOrdreReseau(libererAZero) { SetReponseAttendue(false); }
    explicit TCommandeReseau(const Ref<IInterlocuteur>& interlocuteur) : TOrdreReseau(interlocuteur) {
        SetReponseAttendue(false);
    }
};
