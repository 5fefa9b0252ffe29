#pragma once
// The platform's stream socket: a non-blocking descriptor watched, edge
// triggered, through the process's epoll descriptor. It holds no buffer of
// its own: a send takes what the system takes, and Ecrivable follows once
// the system has room after a send that it cut short; a read takes from the
// system at most kLectureAnticipeeMax at a time. The peer's end of stream
// is told (Erreur "closed by the peer", then Ferme) once everything before
// it has been read.

#include "Plateforme/Reseau/BoucleEpoll.h"
#include "Plateforme/Reseau/DescripteurTcp.h"
#include "Plateforme/Reseau/SocketsEpoll.h"

class TSocketTcpEpoll : public ISocketTcp, private IAbonneEpoll {
public:
    // Not connected; Connecter starts, from that local address (host
    // order; 0: the one the system chooses).
    explicit TSocketTcpEpoll(quint32 adresseLocale = 0);
    // An accepted connection.
    TSocketTcpEpoll(TDescripteurTcp descripteur, const sockaddr_in& distant);
    ~TSocketTcpEpoll() override;
    TSocketTcpEpoll(const TSocketTcpEpoll&) = delete;
    TSocketTcpEpoll& operator=(const TSocketTcpEpoll&) = delete;

    void DefinirEvenements(TEvenementsSocket evenements) override {
        FEvenements = std::make_shared<const TEvenementsSocket>(std::move(evenements));
    }
    void Connecter(const QString& hote, quint16 port) override;
    bool EstConnecte() const override { return FEtat == TEtat::Connecte; }
    qint64 OctetsEnAttente() override;
    // Without asking the system: kLectureAnticipeeMax while unknown.
    qint64 LecturePossible() override;
    qint64 Recevoir(char* donnees, qint64 taille) override;
    void SuspendreLecture(bool suspendre) override;
    bool LectureSuspendue() const override { return FSuspendue; }
    qint64 Envoyer(const char* donnees, qint64 taille) override { return Ecrire(donnees, taille, 0); }
    qint64 EnvoyerAvantSuite(const char* donnees, qint64 taille) override;
    qint64 OctetsNonEcrits() const override { return 0; }
    void Fermer() override;
    void Abandonner() override;
    sockaddr_in AdresseDistante() const override { return FEtat == TEtat::Connecte ? FDistant : sockaddr_in{}; }

private:
    enum class TEtat : quint8 { Inactif, Resolution, Connexion, Connecte, Fermeture };
    qint64 Ecrire(const char* donnees, qint64 taille, int drapeaux);
    using TEvenement = std::function<void()> TEvenementsSocket::*;

    void EvenementsEpoll(quint32 evenements) override;
    void ConnecterA(const sockaddr_in& adresse);
    // Bytes the system holds for us.
    qint64 Disponibles() const;
    // Drops the descriptor, its watch and a name look-up under way.
    void Liberer();
    void VerifierFin();
    void PosterVerification();
    void PosterRupture(int erreur);
    void PosterEchec(int erreur);
    // The link ends (0: the peer's end of stream): Erreur, then Ferme.
    void Rompre(int erreur);
    void Echouer(TypeErreurSocket type, qint32 code);
    void SignalerFerme();
    // Calls the owner's event: false when the owner destroyed us inside.
    bool Appeler(TEvenement evenement);
    void SansDelai();

    TDescripteurTcp FDescripteur;
    sockaddr_in FDistant{};
    quint32 FAdresseLocale = 0;
    TEtat FEtat = TEtat::Inactif;
    bool FSuspendue = false;
    bool FFinRecue = false;      // the peer's end of stream is in the system's buffer
    // The bytes the system last said were waiting, less those read since;
    // negative when unknown. At 0 nothing waits until the next read event
    // (every arrival makes one), so the system is not asked again; a read
    // that got fewer bytes than it asked for took all there were.
    qint64 FRestants = -1;
    bool FAttendPlace = false;   // a send was cut short: Ecrivable once there is room
    bool FFermeSignale = false;
    BoucleEpoll::TJeton FJeton = BoucleEpoll::kAucunJeton;
    quint64 FFermeture = 0;      // the close under way (Fermeture)
    int FRecherche = -1;         // the name look-up under way
    // Shared with an event that runs, so that the owner may replace them inside.
    std::shared_ptr<const TEvenementsSocket> FEvenements = std::make_shared<const TEvenementsSocket>();
    // Expires when the socket goes: what runs later checks it.
    std::shared_ptr<char> FVie = std::make_shared<char>();
};
