/*
 * Transcodes one large frame without holding its inflated body. The payload is deciphered in place
 * as inflation needs it, and MD5-digested over its clear bytes as it goes. ISA-L inflates it in
 * kTranche slices into FBloc, and Replier hands the stream to TDecompresseurZlib when ISA-L fails
 * or stalls. LireEntete must run first: it reads the message head and creates the inflater that
 * LirePrefixe and Transcoder require. Transcoder deflates the head set by Destiner, the prefix and
 * the rest of the body into FSortie, checks the envelope, then Chiffrer writes both frame heads in
 * the room left before the stream. Echouer drops payload and output, so a failed frame yields an
 * empty Trame.
 */
#include "Communication/Trames/TranscodeurFlux.h"

#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Chiffrement/ExceptionChiffrement.h"
#include "Communication/Trames/CodecTrames.h"
#include "Communication/Trames/CompressionTrames.h"
#include "Objets/Cryptographie/Hachage.h"
#include "Plateforme/Rtl/Format.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

#include <QtEndian>
#include <cstring>
#include <isa-l/igzip_lib.h>
#include <new>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

using TEnveloppe = TChiffreurClientServeur;
// Payload offsets start at the envelope head (the 6-byte frame head is not in FCharge), so the
// ciphertext starts at kEnveloppe.
constexpr qsizetype kEnveloppe = qsizetype(TEnveloppe::kTailleEntete);
// The frame built: outer head, envelope head, inner frame head, stream.
constexpr qsizetype kDebutInterne = kTailleEnteteTrame + kEnveloppe;
// Where Deflater writes in FSortie: after 6 bytes of outer head, kEnveloppe bytes of envelope head
// and 6 of inner head, all filled in afterwards by Chiffrer.
constexpr qsizetype kDebutFluxSortie = kDebutInterne + kTailleEnteteTrame;
// MD5's digest size; every finalized digest is checked against it.
constexpr qsizetype kTailleDigest = 16;

// The Exception it raises is turned into a Malforme failure by Essayer or Transcoder.
[[noreturn]] void LeverFlux(const TChaineRessource& texte, int code) {
    throw Exception(Format(texte.Texte(), {code}));
}

}  // namespace

TTranscodeurFlux::TTranscodeurFlux(QByteArray charge, TypeFormatTrame format, const TypeEntreeFluxDonnees& reception)
    : FCharge(std::move(charge)), FFormat(format),
      FLimiteEntree(TDecompresseurZlib::EntreeMax(kTailleEnteteMessage)) {
    // Without a decipherer, LireEntete reports the frame Indechiffrable rather than malformed.
    if (format == FT_Chiffre && reception.Format == FT_Chiffre)
        FDechiffreur = std::make_unique<TChiffreurAES128>(reception.TexteCle(), MC_CBC);
    // The digest context is made for every frame, clear ones included; Chiffrer reuses it for the
    // emission envelope.
    FHachage = EVP_MD_CTX_new();
    if (!FHachage) throw std::bad_alloc();
    FMd5 = TSingletonCryptographieMS::GetContexte().Algorithme(TAlgorithmeHachage::MD5);
    if (EVP_DigestInit_ex2(FHachage, FMd5, nullptr) != 1) LeverEchecChiffrement();
}

TTranscodeurFlux::~TTranscodeurFlux() { EVP_MD_CTX_free(FHachage); }

// FDebutTrame is 0 when enciphered (the outer head leads) and kDebutInterne when clear (the inner
// frame is the frame); after Echouer FTailleTrame is 0, so the view is empty.
QByteArrayView TTranscodeurFlux::Trame() const {
    return QByteArrayView(FSortie.constData() + FDebutTrame, FTailleTrame);
}

// After a hand-over the stream is read again from its start, so the largest count, not their sum,
// is the input taken.
qsizetype TTranscodeurFlux::EntreeLue() const {
    return qMax(qMax(FLus, FLuEntier), FRepli ? FRepli->EntreeLue() : 0);
}

// Capacities, not sizes, since the buffers keep what they reserved; the inflate and deflate states
// count only while they exist.
qsizetype TTranscodeurFlux::MemoireTenue() const {
    return FCharge.capacity() + FSortie.capacity() + FBloc.capacity() + FNiveau.capacity() + FPrefixe.capacity() +
           FMessageEntier.capacity() +
           (FInflate ? qsizetype(sizeof(inflate_state)) : 0) + (FDeflate ? qsizetype(sizeof(isal_zstream)) : 0);
}

// Only the first non-null count is kept; it is told the payload's size at once.
void TTranscodeurFlux::Compter(std::unique_ptr<ICompteMemoire> compte) {
    if (FCompte || !compte) return;
    FCompte = std::move(compte);
    Recompter();
}

// Before Transcoder this counts the payload; after success FCharge is empty and the frame remains;
// after failure both are zero.
void TTranscodeurFlux::Recompter() {
    // The payload is let go once the frame is built, and when it fails.
    if (FCompte) FCompte->Definir(FCharge.size() + FTailleTrame);
}

// Swapping with empty arrays releases their storage, not just their contents, so MemoireTenue and
// Recompter drop to zero for them.
void TTranscodeurFlux::Echouer(TypeEchecFlux echec, const QString& raison) noexcept {
    FEchec = echec;
    FRaison = raison;
    // Nothing of a failed frame is kept or given.
    QByteArray().swap(FSortie);
    QByteArray().swap(FCharge);
    FTailleTrame = 0;
}

// ---- Reading

void TTranscodeurFlux::DechiffrerJusqua(qsizetype clairs) {
    // Ciphertext length: the payload minus the envelope head.
    const qsizetype chiffres = FCharge.size() - kEnveloppe;
    // Rounded up to the 16-byte AES block and capped at the ciphertext: asking for 100 clear bytes
    // deciphers 112.
    const qsizetype cible = qMin(chiffres, (clairs + 15) & ~qsizetype(15));
    if (cible <= FDechiffres) return;
    char* debut = FCharge.data() + kEnveloppe;
    // Only the bytes past FDechiffres are given, in order, so each block is deciphered once and in
    // place.
    FDechiffreur->DechiffrerPaddingMaison(debut + FDechiffres, quint64(cible - FDechiffres));
    FDechiffres = cible;
    // The digest covers clear bytes only, never the padding: with FClairs 1000 and 1008 deciphered
    // it stops at 1000.
    const qsizetype haches = qMin(FDechiffres, FClairs);
    if (haches > FHaches && EVP_DigestUpdate(FHachage, debut + FHaches, size_t(haches - FHaches)) != 1)
        LeverEchecChiffrement();
    FHaches = qMax(FHaches, haches);
}

qsizetype TTranscodeurFlux::FluxDisponible() const {
    // Payload offsets; when enciphered only the deciphered bytes count, so inflation never reads
    // ciphertext.
    if (FFormat != FT_Chiffre) return FFinFlux;
    return qMin(FFinFlux, kEnveloppe + FDechiffres);
}

qsizetype TTranscodeurFlux::PasIsal(qsizetype place) {
    inflate_state& flux = *FInflate;
    // The inflater may hold the stream's last bits once all its input is
    // taken (a long run ends in them): it is asked again without input, and
    // gives up only when that gives nothing.
    bool sansEntree = false;
    qsizetype tranche = 0;
    // New input is given only once ISA-L has taken the previous slice.
    if (flux.avail_in == 0) {
        // When everything deciphered has been given, one more block of up to kTailleBloc clear
        // bytes is deciphered.
        if (FFormat == FT_Chiffre && FluxDisponible() <= FDebutFlux + FLus) DechiffrerJusqua(FDechiffres + kTailleBloc);
        // Bounded by both the deciphered bytes and FLimiteEntree, counted from the stream's start.
        const qsizetype disponibles = qMin(FluxDisponible(), FDebutFlux + FLimiteEntree) - (FDebutFlux + FLus);
        sansEntree = disponibles <= 0;
        if (!sansEntree) {
            tranche = qMin(disponibles, kTranche);
            flux.next_in = reinterpret_cast<uint8_t*>(FCharge.data() + FDebutFlux + FLus);
            flux.avail_in = uint32_t(tranche);
            FLus += tranche;
        }
    }
    flux.next_out = reinterpret_cast<uint8_t*>(FBloc.data());
    flux.avail_out = uint32_t(place);
    const int code = isal_inflate(&flux);
    // Any other code is a corrupt stream; -1 makes the caller hand over to zlib.
    if (code != ISAL_DECOMP_OK && code != ISAL_END_INPUT && code != ISAL_OUT_OVERFLOW) return -1;
    const qsizetype produits = place - qsizetype(flux.avail_out);
    // ISAL_BLOCK_FINISH: the final deflate block is decoded, and with ISAL_ZLIB its Adler-32
    // checked.
    if (flux.block_state == ISAL_BLOCK_FINISH) {
        FFiniInflate = true;
    } else if (produits == 0 && (sansEntree || (tranche == kTranche && flux.avail_in == 0))) {
        // A whole slice that yields nothing is no deflater's: empty blocks,
        // which ISA-L crosses 25 times as slowly as zlib.
        return -1;
    }
    // Zero with the stream not finished lets the caller feed the next slice.
    return produits;
}

QByteArrayView TTranscodeurFlux::FluxClair() const {
    // The whole stream's range; Replier deciphers every clear byte before zlib reads it.
    return QByteArrayView(FCharge.constData() + FDebutFlux, FFinFlux - FDebutFlux);
}

void TTranscodeurFlux::Replier() {
    // ISA-L decodes ahead of what it gives, so a fault it meets may lie past
    // the message: the stream is read again from its start as the direct
    // road reads it, whole (LireEntierRepli) or by zlib, which goes no
    // further than asked.
    if (FFormat == FT_Chiffre) DechiffrerJusqua(FClairs);
    FRepli = std::make_unique<TDecompresseurZlib>();
    if (LireEntierRepli()) return;
    FRepli->Commencer(FluxClair());
    // Before the head is read nothing is bounded here; LireEntete bounds it once the body size is
    // known.
    if (FEnteteLue) FRepli->Borner(FFinMessage);
    // The bytes already given (the head and any blocks) are inflated again and discarded, so the
    // next Lire continues just after them.
    for (qsizetype passes = 0; passes < FSortis;) {
        const qsizetype morceau = qMin(kTailleBloc, FSortis - passes);
        passes += FRepli->Lire(FBloc, 0, morceau, morceau);
    }
}

bool TTranscodeurFlux::LireEntierRepli() {
    // As the direct road once the head is read: a message of bounded size
    // whole by libdeflate when the stream holds exactly it (libdeflate
    // reads some codes zlib refuses), else by zlib.
    if (!FEnteteLue || FFinMessage > TCompresseurZlib::kTailleEntiere) return false;
    // The input credited to libdeflate for EntreeLue, bounded as the direct road bounds it.
    FLuEntier = qMin(FluxClair().size(), TDecompresseurZlib::EntreeMax(FFinMessage));
    if (FRepli->LireEntier(FluxClair(), FMessageEntier, FFinMessage)) return true;
    // An empty FMessageEntier is what sends Inflater to zlib instead.
    QByteArray().swap(FMessageEntier);
    return false;
}

qsizetype TTranscodeurFlux::Inflater() {
    // Every call starts a new block: whatever the previous one held is taken as consumed.
    FPositionBloc = 0;
    FDansBloc = 0;
    // Never past the message: while the head is unread FFinMessage is the head's size, so at most
    // those bytes come; after it, with FSortis 15 and a 100000-byte body, 65536.
    const qsizetype voulus = qMin(kTailleBloc, FFinMessage - FSortis);
    if (FFiniInflate || voulus <= 0) return 0;
    // The block only grows, so it is sized once for the largest request.
    if (FBloc.size() < voulus) {
        FBloc.reserve(voulus);
        FBloc.resize(voulus);
    }
    // ISA-L is retried until it yields or finishes; a failure creates FRepli, which ends the loop.
    while (!FRepli) {
        const qsizetype produits = PasIsal(voulus);
        if (produits < 0) {
            Replier();
        } else if (produits > 0 || FFiniInflate) {
            FDansBloc = produits;
            break;
        }
    }
    // Read whole: the block is copied from the message at the bytes already given.
    if (!FMessageEntier.isEmpty()) {
        std::memcpy(FBloc.data(), FMessageEntier.constData() + FSortis, size_t(voulus));
        FDansBloc = voulus;
    } else if (FRepli) {
        FDansBloc = FRepli->Lire(FBloc, 0, voulus, voulus);
    }
    // 0 here, from a finished stream or a message fully given, is what the callers treat as
    // truncation.
    FSortis += FDansBloc;
    return FDansBloc;
}

void TTranscodeurFlux::FinirFlux() {
    // One byte of room: a byte past the message ends the reading (what
    // follows is ignored), the stream's end has had its checksum checked;
    // anything else, once the input looked at past the message is taken, is
    // for the careful reader to judge.
    FLimiteEntree = qMin(FLimiteEntree, FLus + TDecompresseurZlib::kRegardFin);
    while (!FRepli && !FFiniInflate) {
        const qsizetype produits = PasIsal(1);
        // A byte beyond the message: the stream goes on, which is ignored.
        if (produits > 0) return;
        // Slices that yield nothing keep the loop going until the limit leaves no input and
        // PasIsal answers -1.
        if (produits < 0) Replier();
    }
    // Read whole, the stream ended with the message, its checksum checked.
    if (FRepli && FMessageEntier.isEmpty()) FRepli->Terminer();
}

bool TTranscodeurFlux::Essayer(const std::function<void()>& etape) {
    try {
        etape();
        return true;
    } catch (const std::bad_alloc&) {
        // Memory exhaustion is not a malformed stream: it reaches the caller.
        throw;
    } catch (const Exception& e) {
        Echouer(TypeEchecFlux::Malforme, e.Message());
        return false;
    }
}

bool TTranscodeurFlux::LireEntete(TypeEnteteMessage& entete) {
    bool lisible = true;
    const bool lu = Essayer([&] {
        if (FFormat == FT_Chiffre) {
            // Essayer still answers true here; Echouer below reports Indechiffrable instead of
            // Malforme.
            if (!FDechiffreur) {
                lisible = false;
                return;
            }
            // The envelope tells the clear size; padding and digest are checked against it in
            // VerifierEmpreinte.
            FClairs = qsizetype(TEnveloppe::TailleApresDechiffrement(FCharge));
            TChiffreurAES128::TypeVecteur vecteur;
            std::memcpy(vecteur.data(), FCharge.constData() + TEnveloppe::kPositionVecteur, vecteur.size());
            FDechiffreur->SetVecteurInitialisation(vecteur);
            // One block is enough for the inner frame head and usually the start of the stream.
            DechiffrerJusqua(qMin(FClairs, kTailleBloc));
            if (FClairs < kTailleEnteteTrame) throw Exception(Trames_RS_TrameTronquee.Texte());
            // The inner head's stream length, little-endian after its first two bytes.
            const quint32 longueur = qFromLittleEndian<quint32>(FCharge.constData() + kEnveloppe + 2);
            // An announced stream longer than the clear bytes left is refused before any
            // inflation.
            if (longueur > quint64(FClairs - kTailleEnteteTrame)) throw Exception(Trames_RS_TrameTronquee.Texte());
            FDebutFlux = kEnveloppe + kTailleEnteteTrame;
            FFinFlux = FDebutFlux + qsizetype(longueur);
        } else {
            // Clear frames: the whole payload is the zlib stream, from offset 0.
            FFinFlux = FCharge.size();
        }
        FInflate = std::make_unique<inflate_state>();
        isal_inflate_init(FInflate.get());
        // The stream carries a zlib wrapper, whose Adler-32 checksum ISA-L checks at the end.
        FInflate->crc_flag = ISAL_ZLIB;
        // The head may come over several calls when the stream is cut small.
        char tete[kTailleEnteteMessage];
        qsizetype presents = 0;
        // A cut stream may yield the 15 bytes over several calls.
        while (presents < kTailleEnteteMessage) {
            if (Inflater() == 0) throw Exception(CompressionTrames_RS_MessageTronque.Texte());
            const qsizetype pris = qMin(FDansBloc, kTailleEnteteMessage - presents);
            std::memcpy(tete + presents, FBloc.constData(), size_t(pris));
            presents += pris;
            // Marks the head bytes taken; since Inflater never passes the head here, none are left
            // for the body.
            FPositionBloc = pris;
        }
        LireEnregistrement(DispositionDe<TypeEnteteMessage>(), tete, kTailleEnteteMessage, &entete);
        FTailleCorps = entete.TailleCorps;
        // For example a body of 1,000,000 bytes ends inflation at 1,000,015.
        FFinMessage = kTailleEnteteMessage + qsizetype(FTailleCorps);
        // The input allowance grows from the head's to the whole message's.
        FLimiteEntree = TDecompresseurZlib::EntreeMax(FFinMessage);
        FEnteteLue = true;
        // Handed over to zlib within the head: the rest as the direct road.
        if (FRepli) {
            FRepli->Borner(FFinMessage);
            LireEntierRepli();
        }
    });
    if (!lisible) Echouer(TypeEchecFlux::Indechiffrable, Trames_RS_TrameIndechiffrable.Texte());
    return lu && lisible;
}

bool TTranscodeurFlux::LirePrefixe(qsizetype taille) {
    // Refused after a failure, and before LireEntete succeeded (no inflater).
    if (FEchec != TypeEchecFlux::Aucun || !FInflate) return false;
    // Never more than the body: a larger `taille` takes the whole body.
    const qsizetype voulus = qMin(taille, qsizetype(FTailleCorps));
    return Essayer([&] {
        FPrefixe.reserve(voulus);
        while (FPrefixe.size() < voulus) {
            // A new block is inflated only once the current one is used up.
            if (FPositionBloc == FDansBloc && Inflater() == 0)
                throw Exception(CompressionTrames_RS_MessageTronque.Texte());
            const qsizetype pris = qMin(voulus - FPrefixe.size(), FDansBloc - FPositionBloc);
            FPrefixe.append(FBloc.constData() + FPositionBloc, pris);
            FPositionBloc += pris;
        }
    });
}

void TTranscodeurFlux::RemplacerPrefixe(QByteArray octets) {
    // Transcoder deflates FTailleCorps minus the prefix from the inflater, so a prefix of another
    // size would change the body's length.
    if (octets.size() != FPrefixe.size()) throw Exception(Trames_RS_TailleErronee.Texte());
    FPrefixe = std::move(octets);
}

void TTranscodeurFlux::Destiner(const TypeEnteteMessage& entete, const TypeEntreeFluxDonnees& emission) {
    FEntete = entete;
    // The body leaves with the size actually inflated, whatever the given head says.
    FEntete.TailleCorps = FTailleCorps;
    FEmission = emission;
    if (emission.Format == FT_Chiffre) {
        FChiffreur = std::make_unique<TChiffreurAES128>(emission.TexteCle(), MC_CBC);
        // Each destined frame gets a fresh initialization vector.
        FVecteur = TChiffreurAES128::GenererVecteurInitialisation();
    }
}

bool TTranscodeurFlux::VerifierEmpreinte() {
    // Every block, the last included: when the clear size is a multiple of
    // 16, the last block is padding alone, which reading the stream may
    // never have needed.
    const qsizetype chiffres = FCharge.size() - kEnveloppe;
    DechiffrerJusqua(chiffres);
    const char* clair = FCharge.constData() + kEnveloppe;
    // Standard padding: its last byte counts it, every byte of it alike.
    const int bourrage = quint8(clair[chiffres - 1]);
    // The clear size must also match: 1000 clear bytes in 1008 need a last byte of 8, and eight
    // bytes of 8.
    bool valide = bourrage >= 1 && bourrage <= 16 && chiffres - bourrage == FClairs;
    // qMin keeps the index inside the ciphertext when the last byte is out of range.
    for (qsizetype i = chiffres - qMin(bourrage, 16); valide && i < chiffres; ++i)
        valide = quint8(clair[i]) == bourrage;
    unsigned char empreinte[EVP_MAX_MD_SIZE];
    unsigned int taille = 0;
    if (EVP_DigestFinal_ex(FHachage, empreinte, &taille) != 1 || taille != kTailleDigest) LeverEchecChiffrement();
    const bool egale =
        CRYPTO_memcmp(empreinte, FCharge.constData() + TEnveloppe::kPositionEmpreinte, kTailleDigest) == 0;
    // Bitwise and: the digest is finalized and compared whether or not the padding is valid.
    return valide & egale;
}

// ---- Writing

void TTranscodeurFlux::Deflater(const char* octets, qsizetype taille, bool fin) {
    isal_zstream& flux = *FDeflate;
    flux.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(octets));
    flux.avail_in = uint32_t(taille);
    flux.end_of_stream = fin ? 1 : 0;
    do {
        // deflate's total output so far, placed after the room kept for both heads.
        qsizetype position = qsizetype(flux.total_out) + kDebutFluxSortie;
        if (FSortie.size() - position < kTailleBloc) {
            // A stream longer than any frame may carry is refused.
            if (position > qsizetype(kTailleMaxTrame) + kDebutFluxSortie)
                throw Exception(Trames_RS_TailleErronee.Texte());
            // Doubling, at least two blocks past the write position, keeps growth amortized.
            const qsizetype taille2 = qMax(FSortie.size() * 2, position + 2 * kTailleBloc);
            FSortie.reserve(taille2);
            FSortie.resize(taille2);
        }
        flux.next_out = reinterpret_cast<uint8_t*>(FSortie.data() + position);
        // All the room up to the array's end is offered.
        flux.avail_out = uint32_t(FSortie.size() - position);
        const int code = isal_deflate(&flux);
        if (code != COMP_OK) LeverFlux(CompressionTrames_RS_EchecCompression_D, code);
    } while (flux.avail_in > 0 || (fin && flux.internal_state.state != ZSTATE_END));
}

void TTranscodeurFlux::Chiffrer() {
    const qsizetype compresse = qsizetype(FDeflate->total_out);
    if (compresse > qsizetype(kTailleMaxTrame)) throw Exception(Trames_RS_TailleErronee.Texte());
    // Format 1 inner head, written into the room just before the stream.
    const TypeEnteteTrame interne{kVersionTrame, FT_Clair, quint32(compresse)};
    EcrireEnregistrement(DispositionDe<TypeEnteteTrame>(), &interne, FSortie.data() + kDebutInterne,
                         kTailleEnteteTrame);
    const qsizetype clairs = kTailleEnteteTrame + compresse;
    // Sent clear, the inner frame is the whole frame and nothing more is written.
    if (FEmission.Format != FT_Chiffre) {
        FDebutTrame = kDebutInterne;
        FTailleTrame = clairs;
        return;
    }
    const qsizetype chiffres = qsizetype(TChiffreurAES128::TailleAvecPadding(quint64(clairs)));
    const qsizetype total = kEnveloppe + chiffres;
    if (total > qsizetype(kTailleMaxTrame)) throw EExceptionChiffrement();
    // The padding may reach past the bytes written so far.
    if (FSortie.size() < kDebutInterne + chiffres) FSortie.resize(kDebutInterne + chiffres);
    char* clair = FSortie.data() + kDebutInterne;
    // Each padding byte holds the padding's length: 1000 clear bytes become 1008 with eight bytes
    // of 8.
    std::memset(clair + clairs, int(chiffres - clairs), size_t(chiffres - clairs));
    // Digest and cipher block by block, while the bytes are at hand.
    if (EVP_DigestInit_ex2(FHachage, FMd5, nullptr) != 1) LeverEchecChiffrement();
    FChiffreur->SetVecteurInitialisation(FVecteur);
    for (qsizetype fait = 0; fait < chiffres; fait += kTailleBloc) {
        const qsizetype morceau = qMin(kTailleBloc, chiffres - fait);
        // Clear bytes only, digested before being enciphered in place, as DechiffrerJusqua digests
        // them.
        const qsizetype haches = qMax<qsizetype>(0, qMin(morceau, clairs - fait));
        if (haches > 0 && EVP_DigestUpdate(FHachage, clair + fait, size_t(haches)) != 1) LeverEchecChiffrement();
        FChiffreur->ChiffrerPaddingMaison(clair + fait, quint64(morceau));
    }
    // The envelope head lies just after the outer head, before the inner frame.
    char* enveloppe = FSortie.data() + kTailleEnteteTrame;
    std::memcpy(enveloppe + TEnveloppe::kPositionVecteur, FVecteur.data(), FVecteur.size());
    unsigned int taille = 0;
    if (EVP_DigestFinal_ex(FHachage, reinterpret_cast<unsigned char*>(enveloppe + TEnveloppe::kPositionEmpreinte),
                           &taille) != 1 ||
        taille != kTailleDigest)
        LeverEchecChiffrement();
    qToLittleEndian<quint32>(quint32(total), enveloppe + TEnveloppe::kPositionTotal);
    qToLittleEndian<quint32>(quint32(clairs), enveloppe + TEnveloppe::kPositionTailleClaire);
    const TypeEnteteTrame externe{kVersionTrame, FT_Chiffre, quint32(total)};
    EcrireEnregistrement(DispositionDe<TypeEnteteTrame>(), &externe, FSortie.data(), kTailleEnteteTrame);
    FDebutTrame = 0;
    // The outer head and envelope lead the frame.
    FTailleTrame = kTailleEnteteTrame + total;
}

bool TTranscodeurFlux::Transcoder() noexcept {
    // Needs LireEntete to have succeeded and nothing to have failed since.
    if (FEchec != TypeEchecFlux::Aucun || !FInflate) return false;
    try {
        try {
            FDeflate = std::make_unique<isal_zstream>();
            isal_deflate_init(FDeflate.get());
            FDeflate->gzip_flag = IGZIP_ZLIB;
            // Level 1 requires its working buffer, sized by ISA-L's default for that level.
            FDeflate->level = 1;
            FNiveau.resize(ISAL_DEF_LVL1_DEFAULT);
            FDeflate->level_buf = reinterpret_cast<uint8_t*>(FNiveau.data());
            FDeflate->level_buf_size = uint32_t(FNiveau.size());
            // About the payload's size: the body is deflated about as well.
            FSortie.reserve(qMin<qsizetype>(FCharge.size() + FCharge.size() / 8, kTailleMaxTrame) + 2 * kTailleBloc);
            // Sized to the whole reservation so Deflater can write into all of it.
            FSortie.resize(FSortie.capacity());
            char tete[kTailleEnteteMessage];
            EcrireEnregistrement(DispositionDe<TypeEnteteMessage>(), &FEntete, tete, kTailleEnteteMessage);
            // New head first, then the prefix as kept or replaced, then the rest of the body as it
            // is inflated.
            Deflater(tete, kTailleEnteteMessage, false);
            if (!FPrefixe.isEmpty()) Deflater(FPrefixe.constData(), FPrefixe.size(), false);
            qsizetype restants = qsizetype(FTailleCorps) - FPrefixe.size();
            while (restants > 0) {
                if (FPositionBloc == FDansBloc && Inflater() == 0)
                    throw Exception(CompressionTrames_RS_MessageTronque.Texte());
                const qsizetype pris = qMin(restants, FDansBloc - FPositionBloc);
                Deflater(FBloc.constData() + FPositionBloc, pris, false);
                FPositionBloc += pris;
                restants -= pris;
            }
            Deflater(nullptr, 0, true);
            // Finishes the source stream, whose end is checked as on the direct road.
            FinirFlux();
            // The digest covers the whole envelope, so it can only be checked once everything is
            // deciphered.
            if (FFormat == FT_Chiffre && !VerifierEmpreinte()) {
                Echouer(TypeEchecFlux::Indechiffrable, Trames_RS_TrameIndechiffrable.Texte());
                return false;
            }
            Chiffrer();
            // The frame built is all that is left to hold.
            QByteArray().swap(FCharge);
            return true;
        } catch (const Exception& e) {
            // An envelope that does not match its digest is reported as such,
            // whatever its stream did.
            const bool indechiffrable = FFormat == FT_Chiffre && !VerifierEmpreinte();
            // A digest mismatch is reported rather than the stream error it may have caused.
            if (indechiffrable) Echouer(TypeEchecFlux::Indechiffrable, Trames_RS_TrameIndechiffrable.Texte());
            else Echouer(TypeEchecFlux::Malforme, e.Message());
            return false;
        }
    } catch (const std::bad_alloc&) {
        // Exceptions raised inside the inner handler, VerifierEmpreinte's included, also end here
        // as Malforme.
        Echouer(TypeEchecFlux::Malforme, QStringLiteral("EOutOfMemory"));
    } catch (const Exception& e) {
        Echouer(TypeEchecFlux::Malforme, e.Message());
    } catch (...) {
        Echouer(TypeEchecFlux::Malforme, QString());
    }
    return false;
}
