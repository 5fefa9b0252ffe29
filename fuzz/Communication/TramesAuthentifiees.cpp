// Frames on an authenticated connection (the protocol's largest limit),
// built around hostile heads: each record of the input gives an order, an
// announced body size that need not match, a real body (a pattern repeated
// to up to 4 MB, so that small frames hold large bodies) and whether the
// frame is enciphered. After each frame the memory the codec still holds
// must stay below a few buffers kept from frame to frame, whatever the
// frame announced or held. A bit of the choice takes large messages down
// the streaming road instead (TTranscodeurFlux), passed on in clear or
// enciphered: a frame it builds must read back, by the direct road, as the
// message announced, and one that fails must leave nothing built.
//
//     record: u8 choice, u32 order, u32 announced size, u8 repeat, u8 n, n pattern bytes
//     choice: 0x80 enciphered, 0x40 body of the announced size, 0x20 streaming
//             road, 0x10 passed on enciphered, 0x03 how the order is chosen

#include "Communication/Chiffrement/ChiffreurClientServeur.h"
#include "Communication/Trames/CodecTrames.h"
#include "Communication/Trames/TranscodeurFlux.h"

#include "MesureTas.h"

#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <zlib.h>

namespace {

constexpr quint32 kOrdreOuvert = 0x77;  // accepts any size up to the protocol's limit
constexpr qsizetype kCorpsMax = qsizetype(4) << 20;
// What the codec may keep between frames: its zlib and cipher state and a
// few buffers of up to kTailleTamponGarde each.
constexpr long long kTenuMax = 4LL << 20;
const QString kCle = QStringLiteral("CleDeSessionEssai");

class THote : public IHoteCodec {
public:
    bool Actif() override { return true; }
    bool ActualiserContexte(TypeContexteReception& contexte) override {
        contexte.Reception.Format = FT_Chiffre;
        contexte.Reception.SetTexteCle(kCle);
        return true;
    }
    void EnvoyerTrameTransport(const TypeInfosEchange&, QByteArrayView) override {}
    void SignalerEchangeMalforme(const TypeContexteReception&, const QString&) override {}

    bool Traiter(const TypeContexteReception&, const TypeInfosEchange&, quint32, QByteArrayView corps) {
        // The first and last bytes are touched, so that a body shorter than
        // its view shows.
        if (!corps.isEmpty()) FSomme = quint8(FSomme ^ quint8(corps.front()) ^ quint8(corps.back()));
        return true;
    }

    bool TranscodageEnFlux(const TypeContexteReception&) override { return FEnFlux; }
    bool PrendreMessageVolumineux(const TypeContexteReception& contexte, const TypeMessageRecu& message,
                                  std::unique_ptr<TTranscodeurFlux>& transcodeur) override;

    quint8 FSomme = 0;
    bool FEnFlux = false;
    bool FSortieChiffree = false;
    qsizetype FRelus = 0;
};

// The direct road reading back a frame the streaming road built.
class TRelecture : public IHoteCodec {
public:
    bool Actif() override { return true; }
    bool ActualiserContexte(TypeContexteReception& contexte) override {
        contexte.Reception = FEntree;
        return true;
    }
    void EnvoyerTrameTransport(const TypeInfosEchange&, QByteArrayView) override {}
    void SignalerEchangeMalforme(const TypeContexteReception&, const QString&) override { ++FMalformes; }
    bool Traiter(const TypeContexteReception&, const TypeInfosEchange& infos, quint32 ordre, QByteArrayView corps) {
        ++FMessages;
        FIdent = infos.IdentConnexion;
        FOrdre = ordre;
        FTaille = corps.size();
        return true;
    }
    TypeEntreeFluxDonnees FEntree;
    int FMessages = 0;
    int FMalformes = 0;
    qint32 FIdent = 0;
    quint32 FOrdre = 0;
    qsizetype FTaille = -1;
};

void Echec(const char* raison) {
    std::fprintf(stderr, "flux: %s\n", raison);
    std::abort();
}

bool THote::PrendreMessageVolumineux(const TypeContexteReception& contexte, const TypeMessageRecu& message,
                                     std::unique_ptr<TTranscodeurFlux>& transcodeur) {
    const std::unique_ptr<TTranscodeurFlux> pris = std::move(transcodeur);
    TypeEnteteMessage entete;
    entete.OrdreID = message.OrdreId;
    entete.Destination = {42, GE_Unique};
    TRelecture relecture;
    if (FSortieChiffree) {
        relecture.FEntree.Format = FT_Chiffre;
        relecture.FEntree.SetTexteCle(kCle);
    }
    pris->Destiner(entete, relecture.FEntree);
    if (!pris->Transcoder()) {
        if (!pris->Trame().isEmpty()) Echec("une trame échouée a laissé des octets");
        return true;
    }
    TCodecTrames codec(relecture);
    codec.EnregistrerOrdre(message.OrdreId, QStringLiteral("RELU"), 0, kTailleMaxTrame,
                           TypeTraitementOrdre::De<&TRelecture::Traiter>(&relecture));
    const Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
    buffer->Put(pris->Trame());
    TypeContexteReception relu = contexte;
    codec.TraiterDonneesRecues(*buffer, relu);
    if (relecture.FMessages != 1 || relecture.FMalformes != 0 || relecture.FIdent != 42 ||
        relecture.FOrdre != message.OrdreId || relecture.FTaille != qsizetype(message.TailleCorps))
        Echec("la trame construite ne se relit pas comme le message annoncé");
    ++FRelus;
    return true;
}

class TLecteur {
public:
    TLecteur(const uint8_t* donnees, size_t taille) : FDonnees(donnees), FReste(taille) {}
    bool Lire(void* sortie, size_t taille) {
        if (taille > FReste) return false;
        std::memcpy(sortie, FDonnees, taille);
        FDonnees += taille;
        FReste -= taille;
        return true;
    }

private:
    const uint8_t* FDonnees;
    size_t FReste;
};

QByteArray Trame(quint8 choix, quint32 ordre, quint32 annonce, qsizetype taille, const QByteArray& motif) {
    QByteArray message(15 + taille, '\0');
    message[0] = 1;
    qToLittleEndian<quint32>(ordre, message.data() + 2);
    message[10] = char(GE_Unique);
    qToLittleEndian<quint32>(annonce, message.data() + 11);
    for (qsizetype i = 0; i < taille && !motif.isEmpty(); ++i) message[15 + i] = motif[i % motif.size()];
    uLongf compresse = compressBound(uLong(message.size()));
    QByteArray trame(6 + qsizetype(compresse), '\0');
    compress(reinterpret_cast<Bytef*>(trame.data() + 6), &compresse,
             reinterpret_cast<const Bytef*>(message.constData()), uLong(message.size()));
    trame.truncate(6 + qsizetype(compresse));
    trame[0] = 1;
    trame[1] = char(FT_Clair);
    qToLittleEndian<quint32>(quint32(compresse), trame.data() + 2);
    if (!(choix & 0x80)) return trame;
    // Enciphered as after authentication, by a cipher of the input's own.
    const QByteArray enveloppe = TChiffreurClientServeur(kCle).Chiffrer(trame);
    QByteArray chiffree(6, '\0');
    chiffree[0] = 1;
    chiffree[1] = char(FT_Chiffre);
    qToLittleEndian<quint32>(quint32(enveloppe.size()), chiffree.data() + 2);
    return chiffree + enveloppe;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    THote hote;
    TCodecTrames codec(hote);
    const TypeTraitementOrdre traitement = TypeTraitementOrdre::De<&THote::Traiter>(&hote);
    for (const TypeDefinitionOrdre& ordre : DefinitionsOrdres()) codec.EnregistrerOrdre(ordre.OrdreID, traitement);
    codec.EnregistrerOrdre(kOrdreOuvert, QStringLiteral("OUVERT"), 0, kTailleMaxTrame, traitement);
    const Ref<TBufferDynamique> buffer = CreerRef<TBufferDynamique>();
    TypeContexteReception contexte;
    contexte.TailleMaxCorps = kTailleMaxTrame;
    const TMesureTas mesure;

    TLecteur lecteur(donnees, taille);
    for (;;) {
        quint8 choix = 0;
        quint32 ordre = 0;
        quint32 annonce = 0;
        quint8 repetition = 0;
        quint8 n = 0;
        if (!lecteur.Lire(&choix, 1) || !lecteur.Lire(&ordre, 4) || !lecteur.Lire(&annonce, 4) ||
            !lecteur.Lire(&repetition, 1) || !lecteur.Lire(&n, 1))
            break;
        QByteArray motif(n, '\0');
        if (!lecteur.Lire(motif.data(), n)) break;
        switch (choix & 3) {
        case 0: ordre = kOrdreOuvert; break;
        case 1: ordre = DefinitionsOrdres()[ordre % DefinitionsOrdres().size()].OrdreID; break;
        default: break;  // as given
        }
        // The real body: the announced size, or a size of its own.
        const qsizetype corps =
            (choix & 0x40) ? qMin<qsizetype>(annonce, kCorpsMax) : qMin(kCorpsMax, qsizetype(1) << (repetition % 23));
        hote.FEnFlux = (choix & 0x20) != 0;
        hote.FSortieChiffree = (choix & 0x10) != 0;
        buffer->Put(Trame(choix, ordre, annonce, corps, motif));
        codec.TraiterDonneesRecues(*buffer, contexte);
        const long long tenus = mesure.EnPlus();
        if (tenus > kTenuMax) {
            std::fprintf(stderr, "codec: %lld octets tenus après une trame\n", tenus);
            std::abort();
        }
    }
    return 0;
}
