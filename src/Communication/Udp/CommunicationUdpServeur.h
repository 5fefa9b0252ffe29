#pragma once
// The datagram server: every datagram first passes the presence-request
// limiter; a present client is made for each new address the owner allows
// (and asked for its host record); presence requests naming this
// application exactly are answered; a client silent for 20 s is removed.
// Over datagrams no privilege is checked and nothing is scored.

#include "Communication/ControleAcces/LimitationDemandeDePresence.h"
#include "Communication/Udp/CommunicationUdp.h"

class TCommunicationUdpServeur : public TCommunicationUdp {
    ORVO_CLASSE(TCommunicationUdpServeur, TCommunicationUdp)

public:
    using TSurChangementClientsPresents = std::function<void(TCommunicationUdpServeur& sender)>;
    using TSurDetectionServeurPresent =
        std::function<void(TCommunicationUdpServeur& sender, const sockaddr_in& source, const TypeClientIP& client)>;

    explicit TCommunicationUdpServeur(const TServicesTransport& services = {});
    ~TCommunicationUdpServeur() override;

    TSurChangementClientsPresents SurChangementClientsPresents;
    // Set: activation asks whether another server of the application
    // listens on the port already, and reports the one that answers.
    TSurDetectionServeurPresent SurDetectionServeurPresent;

    TXiClientPresent& ClientsPresents() { return *FClients; }
    TClassLimitationDemandeDePresence& Limiteur() { return FLimiteur; }
    bool LireClient(qint32 ident, quint32& numero, TypeClientIP& client);

    void RetirerClient(quint32 numero, bool notifier);
    void ViderClients();
    void ReinitialiserClientsPresents();

    QString DescriptionAdresse() const override { return PortLocal; }

protected:
    bool AccepterDatagramme() override { return FLimiteur.AutoriserSignalerPresence(); }
    qint32 ChercherPair(const sockaddr_in& source) override;
    QList<sockaddr_in> AdressesPairs() override;
    bool AdressePair(qint32 ident, sockaddr_in& adresse) override;
    void RetirerPair(qint32 ident, bool notifier) override;
    bool TraiterSignalementPresence(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) override;
    bool TraiterHostRecu(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) override;
    bool TraiterDemandeHost(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) override;

    bool ActiverCommunication() override;
    bool DesactiverCommunication(TypeModeDeconnexionApplicatif mode) override;

private:
    bool TraiterDemandePresence(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    void Signaler();

    Possede<TXiClientPresent> FClients;
    TClassLimitationDemandeDePresence FLimiteur;
};
