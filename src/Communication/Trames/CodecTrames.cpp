/*
 * Turns orders into frames and frames back into orders. EncoderTrame writes the message head and
 * body through zlib behind a frame head; EnvoyerOrdre hands the result to the host. On receipt,
 * TraiterDonneesRecues loops DecoderTrame and then TraiterOrdreReseau over the connection queue.
 * DecoderTrame reads the frame head, waits for the whole frame, and deciphers it if needed. Large
 * payloads may go to the host as a stream. Otherwise the message is inflated into a buffer for the
 * current handler depth. Handlers registered in the order table then run within size bounds, with
 * their exceptions turned into malformed-exchange reports.
 */
#include "Communication/Trames/CodecTrames.h"

#include "Communication/Trames/XiOrdreReseau.h"

#include "Objets/Parametres/ExceptionNet.h"

#include "Plateforme/Rtl/Format.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include <QtEndian>
#include <new>

TCodecTrames::TCodecTrames(IHoteCodec& hote) : FHote(hote), FOrdres(Creer<TXiOrdreReseau>()) {}

TCodecTrames::~TCodecTrames() = default;

// ---- The order table

bool TCodecTrames::EnregistrerOrdre(quint32 ordreId, const QString& nom, quint32 tailleMin, quint32 tailleMax,
                                    TypeTraitementOrdre traitement) {
    return FOrdres->Enregistrer(ordreId, nom, tailleMin, tailleMax, traitement);
}

// Registers a handler under the name and size bounds of the order's static definition; false when
// the order has none.
bool TCodecTrames::EnregistrerOrdre(quint32 ordreId, TypeTraitementOrdre traitement) {
    const TypeDefinitionOrdre* definition = DefinitionOrdre(ordreId);
    return definition && EnregistrerOrdre(ordreId, definition->NomTexte(), definition->TailleMin,
                                          definition->TailleMax, traitement);
}

bool TCodecTrames::ChercherOrdre(quint32 ordreId, TypeOrdreReseau& ordre) { return FOrdres->Chercher(ordreId, ordre); }

QString TCodecTrames::NomOrdre(quint32 ordreId) { return FOrdres->NomOrdre(ordreId); }

// The largest frame a peer may send: frame head plus the worst zlib output for a message head and
// the largest body, then its enciphered size, capped at kTailleMaxTrame.
quint64 TCodecTrames::LongueurMaxTrame(quint32 tailleMaxCorps) {
    const quint64 trameClaire =
        quint64(kTailleEnteteTrame) + quint64(TCompresseurZlib::TailleMax(kTailleEnteteMessage + tailleMaxCorps));
    return qMin<quint64>(kTailleMaxTrame, TChiffreurClientServeur::TailleApresChiffrement(trameClaire));
}

// The context may lower an order's maximum body size, never raise it; a null order gives false and
// leaves the bounds untouched.
bool TCodecTrames::Etendue(const TypeOrdreReseau* ordre, const TypeContexteReception& contexte, quint32& tailleMin,
                           quint32& tailleMax) const {
    if (!ordre) return false;
    tailleMin = ordre->TailleMin;
    tailleMax = qMin(ordre->TailleMax, contexte.TailleMaxCorps);
    return true;
}

// ---- Sending

QByteArrayView TCodecTrames::EncoderTrame(const TypeInfosEchange& destination, quint32 ordreId,
                                          QByteArrayView corps) {
    if (quint64(corps.size()) > kTailleMaxTrame) throw Exception(Trames_RS_TailleErronee.Texte());
    TypeEnteteMessage message;
    message.OrdreID = ordreId;
    message.Destination = destination;
    message.TailleCorps = quint32(corps.size());
    char entete[kTailleEnteteMessage];
    EcrireEnregistrement(DispositionDe<TypeEnteteMessage>(), &message, entete, kTailleEnteteMessage);
    // The compressor leaves kTailleEnteteTrame bytes free at the start of FTrame; the frame head
    // is written into them next.
    const qsizetype compresse =
        FCompresseur.Compresser(QByteArrayView(entete, kTailleEnteteMessage), corps, FTrame, kTailleEnteteTrame);
    const TypeEnteteTrame trame{kVersionTrame, FT_Clair, quint32(compresse)};
    EcrireEnregistrement(DispositionDe<TypeEnteteTrame>(), &trame, FTrame.data(), kTailleEnteteTrame);
    return QByteArrayView(FTrame.constData(), kTailleEnteteTrame + compresse);
}

void TCodecTrames::EnvoyerOrdre(const TypeInfosEchange& destination, quint32 ordreId, QByteArrayView corps) {
    FHote.TracerEnvoi(destination, ordreId);
    FHote.EnvoyerTrameTransport(destination, EncoderTrame(destination, ordreId, corps));
    // The view from EncoderTrame points into FTrame, so the buffer can only be given back once the
    // host has sent it.
    RendreTampon(FTrame);
    FChiffrement.RendreMemoireEmission();
}

// ---- Receiving

void TCodecTrames::Signaler(const TypeContexteReception& contexte, const QString& raison) {
    ++FNombreMalformes;
    FHote.SignalerEchangeMalforme(contexte, raison);
}

void TCodecTrames::DecoderMessage(QByteArrayView compresse, const TypeContexteReception& contexte,
                                  TypeMessageRecu& message) {
    // One buffer per handler depth: a handler that decodes a nested message must not overwrite the
    // body view its caller still holds.
    if (qsizetype(FMessages.size()) <= FProfondeur) FMessages.resize(size_t(FProfondeur) + 1);
    QByteArray& tampon = FMessages[size_t(FProfondeur)];
    // The head alone first: its order and announced size decide whether
    // anything more of the stream is inflated.
    FDecompresseur.Commencer(compresse);
    qsizetype presents = FDecompresseur.Lire(tampon, 0, kTailleEnteteMessage, kTailleEnteteMessage);
    TypeEnteteMessage entete;
    LireEnregistrement(DispositionDe<TypeEnteteMessage>(), tampon.constData(), kTailleEnteteMessage, &entete);
    message.OrdreId = entete.OrdreID;
    message.InfosEchange = entete.Destination;
    message.TailleCorps = entete.TailleCorps;
    // An inadmissible message leaves Corps empty; TraiterOrdreReseau then reports it (null order
    // with a body, unknown order, or size mismatch, since 0 ≠ TailleCorps).
    if (!Admissible(entete, contexte)) return;
    // A short stream announcing a large body (a bomb, or a body that
    // deflates well) goes on as a stream too.
    if (qsizetype(entete.TailleCorps) >= TTranscodeurFlux::kSeuil && compresse.size() < TTranscodeurFlux::kSeuil &&
        FHote.TranscodageEnFlux(contexte) &&
        OffrirEnFlux(compresse.toByteArray(), FT_Clair, TypeEntreeFluxDonnees(), contexte, message))
        return;
    // Example: TailleCorps 100 gives total = kTailleEnteteMessage + 100. The fast whole inflation
    // is tried only while that stays within kTailleEntiere.
    const qsizetype total = kTailleEnteteMessage + qsizetype(entete.TailleCorps);
    // A message of bounded size is inflated whole, faster; a stream that
    // does not hold exactly it is read again the careful way, which tells why
    // or, for a stream going on past the message, reads the message alone.
    const bool entier = total <= TCompresseurZlib::kTailleEntiere;
    // When the whole inflation fails, the stream is restarted and its head read again, because
    // LireEntier may have overwritten the buffer. Borner then caps the output at total.
    if (!entier || !FDecompresseur.LireEntier(compresse, tampon, total)) {
        if (entier) {
            FDecompresseur.Commencer(compresse);
            presents = FDecompresseur.Lire(tampon, 0, kTailleEnteteMessage, kTailleEnteteMessage);
        }
        FDecompresseur.Borner(total);
        FDecompresseur.Lire(tampon, presents, total, total);
        FDecompresseur.Terminer();
    }
    message.Corps = QByteArrayView(tampon.constData() + kTailleEnteteMessage, qsizetype(entete.TailleCorps));
}

// The keep-alive (order 0) is admitted only with an empty body; any other order must be
// registered, with a body size inside Etendue.
bool TCodecTrames::Admissible(const TypeEnteteMessage& entete, const TypeContexteReception& contexte) const {
    // The keep-alive has no body; an order's body is read only when it fits.
    quint32 tailleMin = 0;
    quint32 tailleMax = 0;
    return entete.OrdreID == 0 ? entete.TailleCorps == 0
                               : Etendue(FOrdres->Trouver(entete.OrdreID), contexte, tailleMin, tailleMax) &&
                                     entete.TailleCorps >= tailleMin && entete.TailleCorps <= tailleMax;
}

bool TCodecTrames::OffrirEnFlux(QByteArray charge, TypeFormatTrame format, const TypeEntreeFluxDonnees& reception,
                                const TypeContexteReception& contexte, TypeMessageRecu& message) {
    // The transcoder works on a copy of the payload, so the direct road still has the original
    // bytes if the host declines.
    auto transcodeur = std::make_unique<TTranscodeurFlux>(std::move(charge), format, reception);
    TypeEnteteMessage entete;
    // What does not read as far, or is not admitted, takes the direct road,
    // which reports it.
    if (!transcodeur->LireEntete(entete) || entete.OrdreID == 0 || !Admissible(entete, contexte)) return false;
    TypeMessageRecu offert;
    offert.OrdreId = entete.OrdreID;
    offert.InfosEchange = entete.Destination;
    offert.TailleCorps = entete.TailleCorps;
    offert.EnFlux = true;
    // The host takes ownership of the transcoder by clearing the pointer; a transcoder left here
    // means the offer was refused.
    offert.SuiteEnFlux = FHote.PrendreMessageVolumineux(contexte, offert, transcodeur);
    if (transcodeur) return false;
    message = offert;
    return true;
}

bool TCodecTrames::DecoderTrame(TBufferDynamique& buffer, const TypeContexteReception& contexte,
                                const TypeEntreeFluxDonnees& reception, TypeMessageRecu& message) {
    // The head is read one field at a time, so a bad version or format is detected from the bytes
    // already present and the whole queue is dropped, without waiting for the rest of the frame.
    message = TypeMessageRecu();
    buffer.Sauver();
    quint8 octets[kTailleEnteteTrame];
    if (!buffer.Get(octets, 1)) {
        buffer.Restaurer();
        return false;
    }
    if (octets[0] != kVersionTrame) {
        buffer.Clear();
        Signaler(contexte, Format(Trames_RS_VersionNonSupportee_D.Texte(), {octets[0]}));
        return false;
    }
    if (!buffer.Get(octets + 1, 1)) {
        buffer.Restaurer();
        return false;
    }
    const quint8 format = octets[1];
    if (format > FT_Chiffre) {
        buffer.Clear();
        Signaler(contexte, Format(Trames_RS_FormatInconnu_D.Texte(), {format}));
        return false;
    }
    if (!buffer.Get(octets + 2, 4)) {
        buffer.Restaurer();
        return false;
    }
    try {
        const quint32 longueur = qFromLittleEndian<quint32>(octets + 2);
        // A length with its top bit set is refused as well as one above LongueurMaxTrame, before
        // anything waits for that many bytes.
        if (qint32(longueur) < 0 || longueur > LongueurMaxTrame(contexte.TailleMaxCorps))
            throw Exception(Trames_RS_TailleErronee.Texte());
        // The frame is incomplete: the queue is rewound so the whole frame is read again when more
        // bytes come.
        if (buffer.GetSize() < qint64(longueur)) {
            buffer.Restaurer();
            return false;
        }
        const QByteArrayView charge = buffer.GetVue(longueur, FCharge);
        if (qsizetype(longueur) >= TTranscodeurFlux::kSeuil && FHote.TranscodageEnFlux(contexte) &&
            OffrirEnFlux(charge.toByteArray(), TypeFormatTrame(format), reception, contexte, message)) {
            // The transport holds its own copy: the queue lets it go.
        } else if (format != FT_Chiffre) {
            DecoderMessage(charge, contexte, message);
        } else {
            QByteArrayView clair;
            if (!FChiffrement.DechiffrerTrame(charge, reception, clair)) {
                // Wrong key, altered bytes or a connection still in clear:
                // a malformed exchange, but the frame alone is dropped.
                Signaler(contexte, Trames_RS_TrameIndechiffrable.Texte());
            } else {
                if (clair.size() < kTailleEnteteTrame) throw Exception(Trames_RS_TrameTronquee.Texte());
                const quint32 longueurClaire = qFromLittleEndian<quint32>(clair.data() + 2);
                // The inner length must fit in what was deciphered; any bytes after it are
                // ignored.
                if (longueurClaire > quint64(clair.size() - kTailleEnteteTrame))
                    throw Exception(Trames_RS_TrameTronquee.Texte());
                DecoderMessage(clair.sliced(kTailleEnteteTrame, longueurClaire), contexte, message);
            }
        }
        buffer.ReInitSauvegarde();
        return true;
    } catch (const std::bad_alloc&) {
        buffer.Clear();
        throw;
    } catch (const Exception& e) {
        message = TypeMessageRecu();
        buffer.Clear();
        Signaler(contexte, Format(Trames_RS_ExceptionDecodage_S.Texte(), {e.Message()}));
        return false;
    }
}

// Returns whether decoding of the queue may go on. Unknown orders and bad sizes are reported and
// decoding continues. A registered order without a handler returns false. A streamed message
// returns what the host answered when it took it.
bool TCodecTrames::TraiterOrdreReseau(const TypeContexteReception& contexte, const TypeMessageRecu& message) {
    if (message.EnFlux) return message.SuiteEnFlux;
    if (message.OrdreId == 0) {
        if (message.TailleCorps != 0) Signaler(contexte, Format(Trames_RS_OrdreNulNonTrouve_D.Texte(), {0}));
        return true;
    }
    const TypeOrdreReseau* ordre = FOrdres->Trouver(message.OrdreId);
    quint32 tailleMin = 0;
    quint32 tailleMax = 0;
    if (!Etendue(ordre, contexte, tailleMin, tailleMax)) {
        Signaler(contexte, Format(Trames_RS_OrdreNonTrouve_X.Texte(), {message.OrdreId}));
        return true;
    }
    FHote.TracerTraitement(contexte, message);
    if (message.TailleCorps < tailleMin || message.TailleCorps > tailleMax ||
        quint64(message.Corps.size()) != message.TailleCorps) {
        Signaler(contexte, Format(Trames_RS_TailleOrdreErronee_DDDSX.Texte(),
                                  {message.TailleCorps, tailleMin, tailleMax, ordre->Nom, message.OrdreId}));
        return true;
    }
    const TypeTraitementOrdre traitement = ordre->TraitementOrdre;
    if (!traitement) return false;
    // Raises FProfondeur for the handler's duration, even when it throws, so nested decoding uses
    // the next buffer.
    struct TProfondeur {
        qsizetype& Valeur;
        explicit TProfondeur(qsizetype& valeur) : Valeur(++valeur) {}
        ~TProfondeur() { --Valeur; }
    } profondeur(FProfondeur);
    try {
        return traitement(contexte, message.InfosEchange, message.OrdreId, message.Corps);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const IArretServeurNecessaire&) {
        // Not the peer's fault: the program must stop, up where it can.
        throw;
    } catch (const Exception& e) {
        Signaler(contexte, Format(Trames_RS_ExceptionDecodage_S.Texte(), {e.Message()}));
    } catch (const std::exception& e) {
        Signaler(contexte, Format(Trames_RS_ExceptionDecodage_S.Texte(), {QString::fromUtf8(e.what())}));
    }
    return true;
}

// Returns false when the host becomes inactive, the context cannot be refreshed, or a frame is
// incomplete or refused. When a handler stops the loop, it returns true only if bytes remain in
// the queue.
bool TCodecTrames::TraiterDonneesRecues(TBufferDynamique& buffer, TypeContexteReception& contexte) {
    const Ref<TBufferDynamique> garde(&buffer);  // a handler may release the connection's queue
    // A frame refused or left incomplete gives its memory back too.
    struct TRendre {
        TCodecTrames& Codec;
        ~TRendre() { Codec.RendreMemoireReception(); }
    } rendre{*this};
    TypeMessageRecu message;
    while (FHote.Actif() && FHote.ActualiserContexte(contexte)) {
        if (!DecoderTrame(buffer, contexte, contexte.Reception, message)) return false;
        const bool suite = TraiterOrdreReseau(contexte, message);
        // Gives back oversized buffers after each message, not only at the end, so a run of large
        // frames does not keep them all.
        RendreMemoireReception();
        if (!suite) return buffer.GetSize() > 0;
    }
    return false;
}

// Only depths at or above FProfondeur are given back, because the buffers below still hold the
// bodies of handlers up the call stack.
void TCodecTrames::RendreMemoireReception() noexcept {
    // The bodies of the handlers still running (outer depths) stay.
    for (size_t i = size_t(FProfondeur); i < FMessages.size(); ++i) RendreTampon(FMessages[i]);
    RendreTampon(FCharge);
    FChiffrement.RendreMemoireReception();
}
