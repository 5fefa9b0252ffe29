#pragma once
// Sockets that a test or a benchmark drives by hand: it hands them the
// peer's bytes, decides how much of each send they take, makes them fail or
// close at any point, and reads what the owner wrote. Events the owner's own
// calls cause (Ferme after Fermer) wait until Livrer, as the event loop
// would make them wait. Main thread only.

#include "Plateforme/Reseau/Sockets.h"

#include <QByteArray>
#include <QList>
#include <deque>
#include <limits>
#include <vector>

class TFabriqueSocketsEssai;

class TSocketEssai : public ISocketTcp {
public:
    TSocketEssai(TFabriqueSocketsEssai& fabrique, const sockaddr_in& distant, bool connecte);
    ~TSocketEssai() override;

    // ---- ISocketTcp
    void DefinirEvenements(TEvenementsSocket evenements) override { FEvenements = std::move(evenements); }
    void Connecter(const QString& hote, quint16 port) override;
    bool EstConnecte() const override { return FConnecte; }
    qint64 OctetsEnAttente() override { return FSuspendue ? 0 : FARecevoir.size(); }
    qint64 Recevoir(char* donnees, qint64 taille) override;
    qint64 Envoyer(const char* donnees, qint64 taille) override;
    qint64 EnvoyerAvantSuite(const char* donnees, qint64 taille) override;
    void SuspendreLecture(bool suspendre) override;
    bool LectureSuspendue() const override { return FSuspendue; }
    qint64 OctetsNonEcrits() const override { return FNonEcrits; }
    void Fermer() override;
    void Abandonner() override {
        FNonEcrits = 0;
        Clore();
    }
    sockaddr_in AdresseDistante() const override { return FDistant; }

    // ---- The test's side
    // The peer's bytes arrive (Lisible, unless reading is suspended).
    void Arriver(const QByteArray& octets);
    // The outgoing connection succeeds (Connecte) or fails (Erreur, then Ferme).
    void ReussirConnexion();
    void EchouerConnexion(qint32 code = 61);
    // An error while connected (Erreur only).
    void Echouer(TypeErreurSocket type, qint32 code);
    // The peer closes (Ferme).
    void FermerParPair();
    // The network writes out up to `octets` of what was taken; the socket
    // has room again (Ecrivable).
    void Ecouler(qint64 octets = std::numeric_limits<qint64>::max());

    // The answers of the next sends, in order: bytes taken (negative: a
    // failure); once used up, each send takes what room there is.
    std::deque<qint64> Prises;
    // Most bytes taken and not yet written out.
    qint64 Capacite = std::numeric_limits<qint64>::max();
    // Fermer waits for what was taken to be written out (Ecouler), as the
    // platform's sockets do; Abandonner does not.
    bool FermetureApresEcoulement = false;
    // Everything taken, in order, and the size of each send asked for.
    QByteArray Ecrits;
    QList<qint64> Envois;
    // For each send, whether it told that more of the same write follows.
    QList<bool> AvantSuite;
    // The owner closed it (Fermer or Abandonner).
    bool FermeParProprietaire = false;
    // Its rank among the factory's sockets, from 1: what tells two sockets
    // apart once one is freed (a new one may take its address).
    const quint64 Numero;
    QString HoteDemande;
    quint16 PortDemande = 0;

private:
    friend class TFabriqueSocketsEssai;
    void Clore();

    TFabriqueSocketsEssai* FFabrique;
    sockaddr_in FDistant;
    bool FConnecte;
    bool FFermeSignale = false;
    bool FFermetureAttendue = false;
    bool FSuspendue = false;
    qint64 FNonEcrits = 0;
    QByteArray FARecevoir;
    TEvenementsSocket FEvenements;
};

class TServeurEssai : public IServeurTcp {
public:
    explicit TServeurEssai(TFabriqueSocketsEssai& fabrique);
    ~TServeurEssai() override;

    void DefinirSurConnexion(std::function<void(std::unique_ptr<ISocketTcp>)> surConnexion) override {
        FSurConnexion = std::move(surConnexion);
    }
    bool Ecouter(const sockaddr_in& adresse) override;
    quint16 Port() const override { return FPort; }
    void Fermer() override { FPort = 0; }
    qint64 DescripteursMax() const override { return DescripteursMaxEssai; }
    void DefinirSurSaturation(std::function<bool()> faireDeLaPlace) override {
        FFaireDeLaPlace = std::move(faireDeLaPlace);
    }

    // A peer connects from that address; the socket stays the owner's and
    // is borrowed here (nullptr when not listening).
    TSocketEssai* Accepter(const sockaddr_in& distant);

    bool PortOccupe = false;
    // The limit told (0: unbounded), and whether connections arrive with
    // the descriptors at their reserve: each then asks the owner to make
    // room, and is closed at once (nullptr) when it does not.
    qint64 DescripteursMaxEssai = 0;
    bool Sature = false;

private:
    friend class TFabriqueSocketsEssai;
    TFabriqueSocketsEssai* FFabrique;
    quint16 FPort = 0;
    std::function<void(std::unique_ptr<ISocketTcp>)> FSurConnexion;
    std::function<bool()> FFaireDeLaPlace;
};

// A datagram socket: the test hands it datagrams from any source and reads
// what the owner sent, with each destination.
class TSocketUdpEssai : public ISocketUdp {
public:
    explicit TSocketUdpEssai(TFabriqueSocketsEssai& fabrique);
    ~TSocketUdpEssai() override;

    struct TDatagramme {
        QByteArray Octets;
        sockaddr_in Adresse{};  // the source of one received, the destination of one sent
    };

    // ---- ISocketUdp
    void DefinirEvenements(TEvenementsSocketUdp evenements) override { FEvenements = std::move(evenements); }
    bool Lier(const sockaddr_in& adresse) override;
    quint16 Port() const override { return FPort; }
    bool DatagrammeEnAttente() override { return !FARecevoir.empty(); }
    qint64 Recevoir(char* donnees, qint64 taille, sockaddr_in& source) override;
    bool Envoyer(QByteArrayView datagramme, const sockaddr_in& destination) override;
    void Fermer() override { FPort = 0; }
    qint32 DerniereErreur() const override { return FErreur; }
    void EffacerErreur() override { FErreur = 0; }
    bool EstAdresseLocale(const sockaddr_in& adresse) const override;

    // ---- The test's side
    // A datagram arrives (Lisible).
    void Arriver(const QByteArray& octets, const sockaddr_in& source);
    // The code of the next binds and sends' failure, 0: they succeed.
    qint32 ErreurLiaison = 0;
    qint32 ErreurEnvoi = 0;
    // Sends to these addresses (host order) fail as unreachable.
    QList<quint32> AdressesInjoignables;
    // This machine's addresses, in host order, and how often they were asked about.
    QList<quint32> AdressesLocales{0x7F000001};
    mutable int QuestionsAdresseLocale = 0;
    QList<TDatagramme> Envoyes;
    sockaddr_in AdresseLiee{};

private:
    friend class TFabriqueSocketsEssai;
    TFabriqueSocketsEssai* FFabrique;
    quint16 FPort = 0;
    qint32 FErreur = 0;
    std::deque<TDatagramme> FARecevoir;
    TEvenementsSocketUdp FEvenements;
};

class TFabriqueSocketsEssai : public IFabriqueSockets {
public:
    TFabriqueSocketsEssai() = default;
    ~TFabriqueSocketsEssai() override;
    TFabriqueSocketsEssai(const TFabriqueSocketsEssai&) = delete;
    TFabriqueSocketsEssai& operator=(const TFabriqueSocketsEssai&) = delete;

    std::unique_ptr<ISocketTcp> CreerSocketTcp() override;
    std::unique_ptr<IServeurTcp> CreerServeurTcp() override;
    std::unique_ptr<ISocketUdp> CreerSocketUdp() override;

    // Delivers the events waiting (closes asked by owners, reading resumed
    // on bytes that wait); false when none.
    bool Livrer();

    // Sockets and servers alive, oldest first (borrowed).
    const std::vector<TSocketEssai*>& Sockets() const { return FSockets; }
    const std::vector<TServeurEssai*>& Serveurs() const { return FServeurs; }
    TSocketEssai* DernierSocket() const { return FSockets.empty() ? nullptr : FSockets.back(); }
    TServeurEssai* DernierServeur() const { return FServeurs.empty() ? nullptr : FServeurs.back(); }
    const std::vector<TSocketUdpEssai*>& SocketsUdp() const { return FSocketsUdp; }
    TSocketUdpEssai* DernierSocketUdp() const { return FSocketsUdp.empty() ? nullptr : FSocketsUdp.back(); }
    // Every datagram sent by the datagram sockets, in order.
    QList<TSocketUdpEssai::TDatagramme> EnvoisUdp;
    // The bind failure of the datagram sockets made from now on (0: none).
    qint32 ErreurLiaisonUdp = 0;

private:
    friend class TSocketEssai;
    friend class TServeurEssai;
    friend class TSocketUdpEssai;
    std::vector<TSocketEssai*> FSockets;
    std::vector<TSocketUdpEssai*> FSocketsUdp;
    std::vector<TServeurEssai*> FServeurs;
    std::vector<TSocketEssai*> FFermeturesALivrer;
    std::vector<TSocketEssai*> FReprisesALivrer;
    quint16 FProchainPort = 40000;
    quint64 FSocketsCrees = 0;
};
