#pragma once
// The orders that the stand-in data server and the scripted client exchange
// beside the product's own: an echo of a byte run, and a control order by
// which a client asks the server for a broadcast or a server message. Both
// programs declare them (DeclarerOrdresEssaiReseau); the server says what
// they do through the static hooks.

#include "Donnees/Invocation/RequeteReseau.h"

#include <functional>

// Its bytes travel with the request and come back with the reply; the
// server may put others in their place (TraitementServeur).
class TOrdreEcho : public TRequeteReseau {
    ORVO_SERIALISABLE(TOrdreEcho, TRequeteReseau)

public:
    using TRequeteReseau::TRequeteReseau;
    QByteArray Octets;

    // Set by the server program; unassigned, the bytes come back unchanged.
    static inline std::function<void(TOrdreEcho&)> TraitementServeur;
    // Set by the client program: a reply to an order sent without waiting,
    // read into a fresh order.
    static inline std::function<void(const TOrdreEcho&)> ReponseAsynchrone;

    void Finaliser(Ref<IResultat>& resultat) override;

    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void SerialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserReponse(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    Ref<IResultat> Traiter() override;
};

// An action named by a text ("diffuser", "message ..."), answered with its
// result: nil when done, an error otherwise.
class TOrdrePilotage : public TOrdreReseau {
    ORVO_SERIALISABLE(TOrdrePilotage, TOrdreReseau)
    ORVO_PROPRIETES(TOrdrePilotage, ORVO_PROPRIETE(1, Action, QString, true, GetParametreString, SetParametreString))

public:
    using TOrdreReseau::TOrdreReseau;
    QString Action() const { return GetParametreString(1); }
    void SetAction(const QString& action) { SetParametreString(1, action); }

    // Set by the server program; unassigned, every action is refused.
    static inline std::function<Ref<IResultat>(const QString& action, qint32 source)> TraitementServeur;

protected:
    Ref<IResultat> Traiter() override;
};

void DeclarerOrdresEssaiReseau();
