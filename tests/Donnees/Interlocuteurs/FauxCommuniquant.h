#pragma once
// A network sender for tests: it records what it is asked to send and, for
// a synchronous send, plays the peer at once. The peer reads the request by
// the order's class name, treats it in place and writes its reply (a
// TOrdreDeclencherException when the treatment raised); the reply is then
// read back into the waiting order, as the components do, or, when it is of
// another class, treated in place (which raises the peer's exception). The
// wait of a real component is a nested event loop; here the reply is there
// before the send returns.

#include "Donnees/Interlocuteurs/CommuniquantReseau.h"
#include "Donnees/Ordres/OrdreDeclencherException.h"

#include "Objets/OutilsFlux.h"

#include "Plateforme/Rtl/Chaines.h"

#include <QList>

#include <functional>

namespace essai_ordres {

struct TEnvoi {
    bool Synchrone = false;
    TypeTransport Transport = TypeTransport::Udp;
    TypeInfosEchange Destination;
    QString Classe;
    qint32 AutorisationsSpeciales = 0;
    QByteArray Requete;  // the order as its class name, then its request
    QByteArray Reponse;  // empty for an asynchronous send
};

class TFauxCommuniquant : public TObjetInterfacable, public virtual ICommuniquantReseau {
    ORVO_CLASSE(TFauxCommuniquant, TObjetInterfacable)

public:
    TFauxCommuniquant() : TObjetInterfacable(true) {}

    Ref<IResultat> EnvoyerOrdreReseauSynchrone(TypeTransport transport, TypeInfosEchange destination,
                                               TOrdreReseau& ordre, qint32 autorisationsSpeciales) override {
        TEnvoi& envoi = Enregistrer(true, transport, destination, ordre, autorisationsSpeciales);
        const auto repondre = [&] { envoi.Reponse = Repondre(envoi.Requete); };
        if (CotePair)
            CotePair(repondre);
        else
            repondre();
        return LireReponse(ordre, envoi.Reponse);
    }
    Ref<IResultat> EnvoyerOrdreReseauAsynchrone(TypeTransport transport, TypeInfosEchange destination,
                                                TOrdreReseau& ordre, qint32 autorisationsSpeciales) override {
        Enregistrer(false, transport, destination, ordre, autorisationsSpeciales);
        return nullptr;
    }
    bool UdpActif() override { return Udp; }
    bool TcpActif() override { return Tcp; }
    bool ModeExclusifTcp() override { return Exclusif; }

    bool Udp = true;
    bool Tcp = true;
    bool Exclusif = false;
    QList<TEnvoi> Envois;
    // The party the peer's orders act for; none: orders have no party.
    Ref<IInterlocuteur> InterlocuteurPair;
    // Runs the peer's part, so that a test can put the peer's own services
    // in place around it; none: the peer runs as it is.
    std::function<void(const std::function<void()>& pair)> CotePair;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<ICommuniquantReseau>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    TEnvoi& Enregistrer(bool synchrone, TypeTransport transport, TypeInfosEchange destination, TOrdreReseau& ordre,
                        qint32 autorisationsSpeciales) {
        auto formatter = NouveauFormatter();
        formatter->WriteInterface(&ordre, TFSModeRequete::Instance());
        Envois.append({synchrone, transport, destination, ordre.ClassName(), autorisationsSpeciales,
                       Contenu(*formatter), {}});
        return Envois.last();
    }

    // The peer's side.
    QByteArray Repondre(const QByteArray& requete) {
        auto lecture = NouveauFormatter(requete);
        Possede<TObject> lu = lecture->ReadObject(TFSModeRequete::Instance());
        auto& ordre = dynamic_cast<TOrdreReseau&>(*lu);
        ordre.SetInterlocuteur(InterlocuteurPair);
        auto reponse = NouveauFormatter();
        try {
            ordre.ExecuterLocalement();
            reponse->WriteInterface(&ordre, TFSModeReponse::Instance());
        } catch (const Exception& e) {
            const Possede<TOrdreDeclencherException> exception(Creer<TOrdreDeclencherException>(e, nullptr));
            reponse = NouveauFormatter();
            reponse->WriteInterface(exception.get(), TFSModeReponse::Instance());
        }
        return Contenu(*reponse);
    }

    static Ref<IResultat> LireReponse(TOrdreReseau& ordre, const QByteArray& octets) {
        auto formatter = NouveauFormatter(octets);
        QString classe;
        formatter->ReadString(classe);
        if (classe == MajusculesAscii(ordre.ClassName())) {
            TCustomFormatSerialisation::DeserialiserObjet(TFSModeReponse::Instance(), &ordre, formatter.get());
            return ordre.GetResultatTraiter();
        }
        formatter->GetStream()->SetPosition(0);
        Possede<TObject> autre = formatter->ReadObject(TFSModeReponse::Instance());
        dynamic_cast<TOrdreReseau&>(*autre).ExecuterLocalement();
        return nullptr;
    }
};

}  // namespace essai_ordres
