#pragma once
// What the datagram transports share: one socket bound to the local port,
// broadcasting allowed; the present peers, each with an ident of ours and
// an expiry timer restarted by each of its datagrams; presence requests;
// network orders over datagrams; destinations by kind of exchange
// (every present peer, one, or a broadcast).
//
// A datagram holds whole frames and is processed alone, as soon as it is
// read: what is left of it after its last whole frame is discarded, so one
// peer's cut datagram never spoils the next. The body limit is the
// datagram's size. Datagrams are never enciphered. The source address of a
// datagram can be forged: a malformed one is traced and counted, never
// scored against that address's black-listing record; and since forged
// sources can be many, a new source finds room in the full table of present
// peers by taking the place of the one heard from least recently, so that a
// flood of sources never shuts genuine peers out for good.

#include "Communication/Ip/CommunicationIp.h"

#include <list>
#include <type_traits>
#include <unordered_map>
#include <utility>

class TCommunicationUdp : public TCommunicationIp {
    ORVO_CLASSE(TCommunicationUdp, TCommunicationIp)

public:
    // The largest datagram read, and so the largest body a peer may send.
    static constexpr qint64 kTailleDatagrammeMax = 20482;
    // A present peer silent this long is removed.
    static constexpr qint64 kDelaiExpiration = 20000;
    // Datagrams processed per pass of the event loop; the rest wait for the next.
    static constexpr int kDatagrammesParPassage = 64;
    // The present peers kept by default: sources can be forged, the table is bounded.
    static constexpr qsizetype kNombreMaxPairsPresents = 1024;

    explicit TCommunicationUdp(const TServicesTransport& services);
    ~TCommunicationUdp() override;

    // Where broadcasts go (the port is PortServeur's); tests keep them on
    // the loopback network.
    QString AdresseDiffusion = QStringLiteral("255.255.255.255");
    TypeInfosFluxDonnees InfosFluxDonnees;
    // The most present peers; a new source beyond takes the place of the
    // one heard from least recently (0: no present peer at all).
    qsizetype NombreMaxPairsPresents = kNombreMaxPairsPresents;

    qint32 CodeErreurUdp() const { return FCodeErreurUdp; }
    // The port bound, 0 when inactive.
    quint16 PortLie() const;
    // Datagrams dropped as malformed, and those read whole and handled.
    quint64 DatagrammesMalformes() const { return FDatagrammesMalformes; }
    // Sends to one of every present peer that failed (the others still got theirs).
    quint64 EnvoisEchoues() const { return FEnvoisEchoues; }
    // Datagrams dropped for their source: port 0, not unicast, or no room at all.
    quint64 SourcesRefusees() const { return FSourcesRefusees; }
    // Present peers removed to make room for a new source.
    quint64 PairsEvinces() const { return FPairsEvinces; }

    // CM_DEMANDER_PRESENCE, broadcast: the kind and the name cut to 10.
    void DemanderPresence();
    TypeInfosEchange DestinationUnique(qint32 ident) const { return {ident, GE_Unique}; }
    TypeInfosEchange DestinationParDefaut() const override { return {0, GE_TousConnectes}; }

    // Reads and processes the datagrams waiting (the event loop runs it
    // after the socket's read event; tests and fuzzing call it).
    void TraiterDatagrammes();
    // Processes one datagram from a source as if the socket had read it.
    void TraiterDatagramme(QByteArrayView datagramme, const sockaddr_in& source);

    // Raises the exception of the last error: would-block nothing, address
    // in use EActivationImpossible, name without address
    // EConversionPortImpossible, else EErreurReseau with the code.
    void RaiseErreurUdp();

protected:
    // ---- Each side's
    virtual bool AccepterDatagramme() = 0;
    // The present peer of the source, created when missing and allowed, its
    // expiry restarted; its ident, 0 when there is none.
    virtual qint32 ChercherPair(const sockaddr_in& source) = 0;
    // The addresses of the present peers, all or the one of an ident.
    virtual QList<sockaddr_in> AdressesPairs() = 0;
    virtual bool AdressePair(qint32 ident, sockaddr_in& adresse) = 0;
    // Removes the present peer (its expiry timer with it).
    virtual void RetirerPair(qint32 ident, bool notifier) = 0;
    virtual bool TraiterSignalementPresence(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView) {
        return true;
    }

    // ---- What the sides share
    // A peer that says it goes is removed, the owner told.
    bool TraiterDeconnexion(const TypeContexteReception&, const TypeInfosEchange& infos, quint32, QByteArrayView) override;
    // Room for a new peer beside the `presents` ones: past the cap, the
    // peers heard from least recently are removed (owner told). False only
    // when the cap is 0, traced and counted.
    bool PlacePourPair(qsizetype presents, const sockaddr_in& source);
    qint32 NouvelIdent() { return FProchainIdent++; }
    // A peer's expiry, and its rank among the peers by last datagram heard.
    void DemarrerExpiration(qint32 ident);
    void RelancerExpiration(qint32 ident);
    void OublierExpiration(qint32 ident);
    void OublierExpirations();

    // ---- The table of present peers of either side: records with Adresse
    // and IdentConnexion, unique indexes FParIdent and FParAdresse.
    template <class TTable>
    using TRecordDe = std::remove_cvref_t<decltype(std::declval<TTable&>().Donnees(1))>;
    template <class TTable>
    static quint32 NumeroDe(TTable& table, qint32 ident) {
        TRecordDe<TTable> cle;
        cle.IdentConnexion = ident;
        return table.FParIdent->ChercherNumero(&cle);
    }
    template <class TTable>
    static quint32 NumeroDe(TTable& table, const sockaddr_in& source) {
        TRecordDe<TTable> cle;
        cle.Adresse = TypeAdresseSocket::Depuis(source);
        return table.FParAdresse->ChercherNumero(&cle);
    }
    template <class TTable>
    static QList<sockaddr_in> AdressesDe(TTable& table) {
        QList<sockaddr_in> adresses;
        for (const quint32 numero : table.ListeNumeros()) adresses.append(table.Donnees(numero).Adresse.EnSockAddrIn());
        return adresses;
    }
    template <class TTable>
    static bool AdresseDe(TTable& table, qint32 ident, sockaddr_in& adresse) {
        const quint32 numero = NumeroDe(table, ident);
        if (numero != 0) adresse = table.Donnees(numero).Adresse.EnSockAddrIn();
        return numero != 0;
    }
    // The ident of the source's peer, its expiry restarted; 0 when none.
    template <class TTable>
    qint32 RelancerPair(TTable& table, const sockaddr_in& source) {
        const quint32 numero = NumeroDe(table, source);
        if (numero == 0) return 0;
        const qint32 ident = table.Donnees(numero).IdentConnexion;
        RelancerExpiration(ident);
        return ident;
    }
    // Removes a peer's record and its expiry, telling the owner; false when none.
    template <class TTable>
    bool RetirerDe(TTable& table, quint32 numero) {
        if (!table.Existe(numero)) return false;
        const qint32 ident = table.Donnees(numero).IdentConnexion;
        SignalerClientDeconnecte(ident, 0);
        OublierExpiration(ident);
        table.Supprimer(numero);
        return true;
    }
    // Removes every peer; true when there was one.
    template <class TTable>
    bool ViderDe(TTable& table) {
        const bool changement = table.NombreArticles() > 0;
        for (const quint32 numero : table.ListeNumeros()) RetirerDe(table, numero);
        OublierExpirations();
        return changement;
    }

    bool ActiverCommunication() override;
    bool DesactiverCommunication(TypeModeDeconnexionApplicatif mode) override;
    // A message from a peer is handled under that peer's ident.
    bool AdmettreMessage(const TypeContexteReception& contexte, TypeInfosEchange& infos) override;

    // ---- IHoteCodec
    bool ActualiserContexte(TypeContexteReception& contexte) override;
    void EnvoyerTrameTransport(const TypeInfosEchange& destination, QByteArrayView trame) override;
    // Traced and counted only: the source address may be forged.
    void SignalerEchangeMalforme(const TypeContexteReception& contexte, const QString& raison) override;

private:
    bool TraiterOrdreReseauUdp(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    bool TraiterReponseOrdreReseau(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView);
    void Envoyer(QByteArrayView datagramme, const sockaddr_in& destination);
    void PosterTraitement();
    // Runs what the event loop calls; an exception is traced, never raised.
    void SansException(const QString& lieu, const std::function<void()>& action);

    std::unique_ptr<ISocketUdp> FSocket;
    qint32 FProchainIdent = 1;
    qint32 FCodeErreurUdp = 0;
    quint64 FDatagrammesMalformes = 0;
    quint64 FEnvoisEchoues = 0;
    quint64 FSourcesRefusees = 0;
    quint64 FPairsEvinces = 0;
    QByteArray FDatagramme;       // the read buffer, kTailleDatagrammeMax bytes
    TBufferDynamique FReception;  // one datagram at a time, emptied after it
    std::unique_ptr<IMinuteur> FTraitement;
    // Every present peer: its expiry and its place in FParEcoute, the
    // idents from the least recently heard to the last heard.
    struct TEcoutePair {
        std::unique_ptr<IMinuteur> Expiration;
        std::list<qint32>::iterator Rang;
    };
    std::unordered_map<qint32, TEcoutePair> FExpirations;
    std::list<qint32> FParEcoute;
};
