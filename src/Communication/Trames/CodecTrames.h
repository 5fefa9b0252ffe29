#pragma once
// The frame codec of a transport, without sockets: it builds and compresses
// the messages to send, reads the frames received on a connection's queue
// (deciphering and inflating them), checks them against the order table and
// hands each message to its order's handler.
//
// What is read from outside is bounded before anything is allocated for it:
// a frame whose length exceeds what the connection may send at this point
// (TypeContexteReception::TailleMaxCorps, set by the transport from the
// connection's state) is refused as malformed; a body is inflated only when
// its order is registered and its announced size fits the order's range and
// that limit, and its memory grows with what the stream really yields.
//
// The codec's memory (zlib streams, ciphers, frame, clear and body buffers)
// is kept from frame to frame, except buffers grown past kTailleTamponGarde,
// which are given back once their message is handled (or the frame refused)
// and once a frame is sent: a large frame costs its memory only while it is
// read. A message's body is a view valid while its handler runs (frames read
// meanwhile, by a nested wait, go to memory of their own) and, when read by
// DecoderTrame alone, until the next frame is read at the same depth; a
// built frame is a view valid until the next is built or sent. Main thread
// only.

#include "Communication/Chiffrement/InfosFluxDonnees.h"
#include "Communication/Trames/BufferDynamique.h"
#include "Communication/Trames/ChiffrementTrames.h"
#include "Communication/Trames/CompressionTrames.h"
#include "Communication/Trames/ContexteReception.h"
#include "Communication/Trames/EnteteTrame.h"
#include "Communication/Trames/OrdresReseau.h"
#include "Communication/Trames/TraitementOrdre.h"
#include "Communication/Trames/TranscodeurFlux.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <deque>
#include <memory>

// The order table is a record table of the data library: only its entries
// (TraitementOrdre.h) are seen here.
class TXiOrdreReseau;

ORVO_CHAINE_RESSOURCE(Trames, VersionNonSupportee_D, u"Version %d non supportée")
ORVO_CHAINE_RESSOURCE(Trames, FormatInconnu_D, u"Format %d inconnu")
ORVO_CHAINE_RESSOURCE(Trames, ExceptionDecodage_S, u"Exception (%s) pendant le décodége de l'ordre")
ORVO_CHAINE_RESSOURCE(Trames, TailleOrdreErronee_DDDSX, u"Taille erronée (%d hors de [%d,%d])pour ordre %s (0x%x)")
ORVO_CHAINE_RESSOURCE(Trames, OrdreNonTrouve_X, u"Ordre réseau (0x%x) non trouvé")
ORVO_CHAINE_RESSOURCE(Trames, OrdreNulNonTrouve_D, u"Ordre réseau (%d) non trouvé")
ORVO_CHAINE_RESSOURCE(Trames, TailleErronee, u"Taille erronée !")
ORVO_CHAINE_RESSOURCE(Trames, TrameTronquee, u"Trame chiffrée tronquée")
ORVO_CHAINE_RESSOURCE(Trames, TrameIndechiffrable, u"Trame chiffrée indéchiffrable")

// One message read.
struct TypeMessageRecu {
    quint32 OrdreId = 0;
    TypeInfosEchange InfosEchange;
    quint32 TailleCorps = 0;  // as announced
    // The body, when its order is known and its size accepted; empty
    // otherwise. Valid while its handler runs.
    QByteArrayView Corps;
    // Taken by the transport to pass on as a stream (no body here), and
    // whether the pass goes on after it.
    bool EnFlux = false;
    bool SuiteEnFlux = true;
};

// What the codec asks of its transport; borrowed.
class IHoteCodec {
public:
    // The receive loop goes on only while the transport is active.
    virtual bool Actif() = 0;
    // Brings the link's context up to date before each frame (its reception
    // entry and body limit, which a handler may have changed, its row);
    // false when the link is gone.
    virtual bool ActualiserContexte(TypeContexteReception& contexte) = 0;
    // Writes one format-1 frame to the destination, under the emission
    // format of each connection it reaches (TCodecTrames::ChiffrerTrame).
    virtual void EnvoyerTrameTransport(const TypeInfosEchange& destination, QByteArrayView trame) = 0;
    // A malformed exchange, with its reason.
    virtual void SignalerEchangeMalforme(const TypeContexteReception& contexte, const QString& raison) = 0;
    // Where the transport writes its network trace lines: an order about to
    // be sent, and a registered order about to be dispatched. Tracing only:
    // what they see changes nothing of the dispatch.
    virtual void TracerEnvoi(const TypeInfosEchange& /*destination*/, quint32 /*ordreId*/) {}
    // Large messages (payload or announced body from TTranscodeurFlux::kSeuil)
    // may be passed on as a stream: whether this link's are offered.
    virtual bool TranscodageEnFlux(const TypeContexteReception& /*contexte*/) { return false; }
    // One offered, its head read and its order and size admitted: the
    // transport takes it by moving the transcoder out, and answers whether
    // the pass goes on. What it leaves is decoded here, as any frame.
    virtual bool PrendreMessageVolumineux(const TypeContexteReception& /*contexte*/, const TypeMessageRecu& /*message*/,
                                          std::unique_ptr<TTranscodeurFlux>& /*transcodeur*/) {
        return true;
    }
    virtual void TracerTraitement(const TypeContexteReception& /*contexte*/, const TypeMessageRecu& /*message*/) {}

protected:
    ~IHoteCodec() = default;
};

class TCodecTrames {
public:
    explicit TCodecTrames(IHoteCodec& hote);
    ~TCodecTrames();
    TCodecTrames(const TCodecTrames&) = delete;
    TCodecTrames& operator=(const TCodecTrames&) = delete;

    // ---- The order table

    // False when the code is already registered.
    bool EnregistrerOrdre(quint32 ordreId, const QString& nom, quint32 tailleMin, quint32 tailleMax,
                          TypeTraitementOrdre traitement);
    // With the name and sizes of the protocol's table; false for a code it
    // does not have.
    bool EnregistrerOrdre(quint32 ordreId, TypeTraitementOrdre traitement);
    bool ChercherOrdre(quint32 ordreId, TypeOrdreReseau& ordre);
    QString NomOrdre(quint32 ordreId);
    TXiOrdreReseau& OrdresReseau() { return *FOrdres; }

    // ---- Sending

    // The format-1 frame of one message, valid until the next is built.
    // Raises when compression fails.
    QByteArrayView EncoderTrame(const TypeInfosEchange& destination, quint32 ordreId, QByteArrayView corps = {});
    // Builds the frame and hands it to the transport; a failure raises to
    // the sender, nothing being sent.
    void EnvoyerOrdre(const TypeInfosEchange& destination, quint32 ordreId, QByteArrayView corps = {});
    // The frame to write for a format-1 frame under an emission entry
    // (TChiffrementTrames::ChiffrerTrame).
    QByteArrayView ChiffrerTrame(QByteArrayView trame, const TypeEntreeFluxDonnees& emission) {
        return FChiffrement.ChiffrerTrame(trame, emission);
    }

    // ---- Receiving

    // Reads one frame from the queue. True with a message (order 0 without
    // body for a frame that does not decipher, which is reported as a
    // malformed exchange and dropped alone); false when
    // the frame is incomplete (the queue rewound to wait for more) or
    // malformed (reported, and everything received on the connection
    // discarded). Out of memory clears the queue and raises.
    bool DecoderTrame(TBufferDynamique& buffer, const TypeContexteReception& contexte,
                      const TypeEntreeFluxDonnees& reception, TypeMessageRecu& message);
    // Reads and dispatches the frames of the queue while the transport is
    // active, the connection is there and each handler answers true; the
    // context is brought up to date before each frame. True
    // when a handler's false ended the pass with bytes still queued: frames
    // may wait there that no further arrival will bring up, so the transport
    // comes back to them.
    bool TraiterDonneesRecues(TBufferDynamique& buffer, TypeContexteReception& contexte);
    // Dispatches one message: an unknown order or a body size out of range
    // is reported and dropped (true); the keep-alive does nothing (true); a
    // handler that raises is reported and the next frame is read (true);
    // otherwise the handler's answer (false for an entry without one).
    bool TraiterOrdreReseau(const TypeContexteReception& contexte, const TypeMessageRecu& message);

    // Whether the last large body received in the shape this codec writes
    // (TCompresseurZlib) is kept, so that the same body under another head
    // is compared, not inflated again; off by default (its memory).
    void GarderCorpsRecus(bool garder) { FDecompresseur.GarderCorps(garder); }

    // Malformed exchanges reported.
    quint64 NombreEchangesMalformes() const { return FNombreMalformes; }

    // The longest frame payload that can carry a body of that size, in
    // either format.
    static quint64 LongueurMaxTrame(quint32 tailleMaxCorps);

private:
    // The range an order's body must fit, the connection's limit applied;
    // false for an unregistered order.
    bool Etendue(const TypeOrdreReseau* ordre, const TypeContexteReception& contexte, quint32& tailleMin,
                 quint32& tailleMax) const;
    void DecoderMessage(QByteArrayView compresse, const TypeContexteReception& contexte, TypeMessageRecu& message);
    // Whether the order and body size of a head may be read on the link.
    bool Admissible(const TypeEnteteMessage& entete, const TypeContexteReception& contexte) const;
    // Offers a large message to the transport; true when it took it.
    bool OffrirEnFlux(QByteArray charge, TypeFormatTrame format, const TypeEntreeFluxDonnees& reception,
                      const TypeContexteReception& contexte, TypeMessageRecu& message);
    void Signaler(const TypeContexteReception& contexte, const QString& raison);
    // Gives back the reception buffers grown past kTailleTamponGarde that no
    // running handler uses.
    void RendreMemoireReception() noexcept;

    IHoteCodec& FHote;
    Possede<TXiOrdreReseau> FOrdres;
    TCompresseurZlib FCompresseur;
    TDecompresseurZlib FDecompresseur;
    TChiffrementTrames FChiffrement;
    QByteArray FTrame;  // the frame built
    QByteArray FCharge;  // a payload spread over several blocks of the queue
    // The messages inflated, one per depth of dispatch: a handler that
    // waits, and so reads frames meanwhile, keeps its body.
    std::deque<QByteArray> FMessages;
    qsizetype FProfondeur = 0;
    quint64 FNombreMalformes = 0;
};
