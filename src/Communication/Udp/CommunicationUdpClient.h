#pragma once
// The datagram client: it broadcasts a presence request at activation and
// every 5 s, keeps the servers present (any datagram from a new address
// makes one, when the owner allows the address), asks each for its host
// record and keeps what it says; a server silent for 20 s is removed.

#include "Communication/Udp/CommunicationUdp.h"

class TCommunicationUdpClient : public TCommunicationUdp {
    ORVO_CLASSE(TCommunicationUdpClient, TCommunicationUdp)

public:
    static constexpr qint64 kDelaiPresence = 5000;

    using TSurChangementServeursPresents = std::function<void(TCommunicationUdpClient& sender)>;

    explicit TCommunicationUdpClient(const TServicesTransport& services = {});
    ~TCommunicationUdpClient() override;

    TSurChangementServeursPresents SurChangementServeursPresents;

    TXiServeurPresent& ServeursPresents() { return *FServeurs; }
    bool LireServeur(qint32 ident, quint32& numero, TypeServeurIP& serveur);

    void RetirerServeur(quint32 numero, bool notifier);
    void ViderServeurs();
    void ReinitialiserServeurs();

    QString DescriptionAdresse() const override { return PortServeur; }

protected:
    bool AccepterDatagramme() override { return true; }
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
    void Signaler();

    Possede<TXiServeurPresent> FServeurs;
    std::unique_ptr<IMinuteur> FTimerPresence;
};
